/*
 * Paints the text screen into a caller's pixel buffer. drawTextScreen walks the 80 × 25 cells and
 * hands each to drawCell, which overwrites the whole 9 × 16 box, so a single cell can also be
 * redrawn alone. drawCursor fills scan lines over a cell already drawn, so it has to come after
 * it.
 */
#include "host/sdl/text_frame.h"

#include <algorithm>
#include <cmath>

#include "host/common/cp437_font.h"
#include "machine/machine.h"
#include "machine/video_modes.h"

namespace host::sdl {

void drawCell(PixelView frame, int row, int column, machine::TextCell cell, bool blinkOn, bool monochrome) {
    const CellColours colours = cellColours(cell.attribute, monochrome);
    const bool hidden = (cell.attribute & 0x80) && !blinkOn;
    const auto& glyph = cp437Font[cell.character];
    const bool ninth = repeatsEighthColumn(cell.character);
    for (int line = 0; line < cellHeight; ++line) {
        unsigned bits = hidden ? 0u : glyph[static_cast<std::size_t>(line)];
        if (!hidden && colours.underline && line == cellHeight - 1) bits = 0xFF;
        // On the underline row bits is 0xFF, so the ninth column is set too and the line runs
        // unbroken into the next cell.
        const bool ninthSet = (ninth || (colours.underline && line == cellHeight - 1)) && (bits & 1u);
        std::uint32_t* out = frame.pixels.data() + static_cast<std::ptrdiff_t>(row * cellHeight + line) * frame.pitch +
                             column * cellWidth;
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80u >> x)) ? colours.foreground : colours.background;
        out[8] = ninthSet ? colours.foreground : colours.background;
    }
}

void drawTextScreen(PixelView frame, const machine::Machine& machine, bool blinkOn) {
    const bool monochrome = machine.videoMode() == machine::videoMode::monochromeText;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            drawCell(frame, row, column, machine::visibleCell(machine, row, column), blinkOn, monochrome);
        }
    }
}

void drawCursor(PixelView frame, int row, int column, CursorLines lines, std::uint32_t colour) {
    for (int line = lines.first; line <= lines.last; ++line) {
        std::uint32_t* out = frame.pixels.data() + static_cast<std::ptrdiff_t>(row * cellHeight + line) * frame.pitch +
                             column * cellWidth;
        std::fill(out, out + cellWidth, colour);
    }
}

}  // namespace host::sdl
