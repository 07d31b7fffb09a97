#pragma once

#include <string>

#include "host/terminal/braille_image.h"
#include "host/terminal/cell_image.h"
#include "host/terminal/frame_writer.h"

namespace machine {
class Machine;
}

namespace host::terminal {

// The smallest terminal the 80 x 25 text screen fits in.
constexpr int minimumColumns = 80;
constexpr int minimumRows = 25;

// Where the 80 x 25 text screen stands in a terminal: centred, with the
// cells above and to the left of it (none in a terminal too small for it).
struct ScreenPlacement {
    int top = 0;
    int left = 0;
    bool operator==(const ScreenPlacement&) const = default;
};
ScreenPlacement textPlacement(int columns, int rows);

// Where a mouse report from a terminal cell (from 0) puts the mouse
// driver's pointer: through the placement of the text screen, 8 points a
// cell; in a graphics mode through the braille picture's area (mirror and
// flip included), on the framebuffer pixel under the cell's middle. A
// report beside the picture lands on its nearest edge.
struct PointerPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PointerPoint&) const = default;
};
PointerPoint pointerPoint(const machine::Machine& machine, int columns, int rows, int row, int column, bool mirror,
                          bool flip);

// The visible text page centred in a terminal of this size, the cells
// around it blank: CP437 glyphs (0 and 255 as spaces), the 16 colours and
// blink; the monochrome mode's attributes as bright, underlined or reversed.
CellImage textScreenImage(const machine::Machine& machine, int columns, int rows);

// The cursor as the terminal should show it, on the screen placed so;
// hidden in graphics modes. A start line in the upper half of its lines
// makes a block, else an underline.
TerminalCursor screenCursor(const machine::Machine& machine, ScreenPlacement placement = {});

// What a terminal smaller than 80 x 25 shows instead of the program.
CellImage sizeNotice(int columns, int rows);

}  // namespace host::terminal
