#pragma once

#include <string>

#include "host/terminal/cell_image.h"

namespace host::terminal {

struct TerminalCursor {
    bool visible = false;
    int row = 0;
    int column = 0;
    bool block = false;  // else an underline
    bool operator==(const TerminalCursor&) const = default;
};

// What a glyph is printed as: a control character (C0, DEL, C1) would
// act on the terminal instead of showing, so it becomes a space.
char32_t printableGlyph(char32_t glyph);

// Appends the escape sequences and UTF-8 text that turn the terminal from
// `shown` into `next`: only the cells that differ are written, with cursor
// moves between them. When the sizes differ (or nothing is shown yet) the
// screen is cleared and every cell written. The cursor is placed last, and
// nothing at all is appended when neither the cells nor the cursor changed.
void appendFrame(std::string& out, const CellImage& shown, const TerminalCursor& shownCursor, const CellImage& next,
                 const TerminalCursor& cursor);

}  // namespace host::terminal
