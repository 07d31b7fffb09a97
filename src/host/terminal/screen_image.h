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

// The visible text page in the top left corner of a terminal of this size:
// CP437 glyphs (0 and 255 as spaces), the 16 colours and blink; the
// monochrome mode's attributes as bright, underlined or reversed.
CellImage textScreenImage(const machine::Machine& machine, int columns, int rows);

// The cursor as the terminal should show it; hidden in graphics modes. A
// start line in the upper half of its lines makes a block, else an underline.
TerminalCursor screenCursor(const machine::Machine& machine);

// The framebuffer of the current graphics mode.
Bitmap framebufferBitmap(const machine::Machine& machine);

// What a terminal smaller than 80 x 25 shows instead of the program.
CellImage sizeNotice(int columns, int rows);

}  // namespace host::terminal
