#include "host/sdl/text_frame.h"

#include <algorithm>
#include <cmath>

#include "host/sdl/cp437_font.h"
#include "machine/machine.h"

namespace host::sdl {

const std::array<std::uint32_t, 16> textPalette{
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

namespace {

struct CellColours {
    std::uint32_t foreground;
    std::uint32_t background;
    bool underline;
};

CellColours colourColours(std::uint8_t attribute) {
    return {textPalette[attribute & 0x0F], textPalette[(attribute >> 4) & 0x07], false};
}

// The monochrome adapter knows normal, bright, underlined, reverse and blank.
CellColours monochromeColours(std::uint8_t attribute) {
    const std::uint8_t pattern = attribute & 0x77;
    if (pattern == 0x00) return {textPalette[0], textPalette[0], false};
    if (pattern == 0x70) return {textPalette[0], textPalette[7], false};
    const std::uint32_t foreground = (attribute & 0x08) ? textPalette[15] : textPalette[7];
    return {foreground, textPalette[0], (attribute & 0x07) == 0x01};
}

// The character generator repeats the eighth column into the ninth for the
// line-drawing codes, so that their lines join across cells.
bool repeatsEighthColumn(std::uint8_t code) { return code >= 192 && code <= 223; }

}  // namespace

void drawCell(PixelView frame, int row, int column, machine::TextCell cell, bool blinkOn, bool monochrome) {
    const CellColours colours = monochrome ? monochromeColours(cell.attribute) : colourColours(cell.attribute);
    const bool hidden = (cell.attribute & 0x80) && !blinkOn;
    const auto& glyph = cp437Font[cell.character];
    const bool ninth = repeatsEighthColumn(cell.character);
    for (int line = 0; line < cellHeight; ++line) {
        unsigned bits = hidden ? 0u : glyph[static_cast<std::size_t>(line)];
        if (!hidden && colours.underline && line == cellHeight - 1) bits = 0xFF;
        const bool ninthSet = (ninth || (colours.underline && line == cellHeight - 1)) && (bits & 1u);
        std::uint32_t* out = frame.pixels.data() + static_cast<std::ptrdiff_t>(row * cellHeight + line) * frame.pitch +
                             column * cellWidth;
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80u >> x)) ? colours.foreground : colours.background;
        out[8] = ninthSet ? colours.foreground : colours.background;
    }
}

void drawTextScreen(PixelView frame, const machine::Machine& machine, bool blinkOn) {
    const bool monochrome = machine.videoMode() == 0x07;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            drawCell(frame, row, column, machine::visibleCell(machine, row, column), blinkOn, monochrome);
        }
    }
}

std::optional<CursorLines> cursorLines(machine::Adapter adapter, std::uint8_t start, std::uint8_t stop) {
    int adapterCell = 16;
    switch (adapter) {
    case machine::Adapter::Vga: adapterCell = 16; break;
    case machine::Adapter::Ega:
    case machine::Adapter::Hercules:
    case machine::Adapter::Mda: adapterCell = 14; break;
    case machine::Adapter::Cga: adapterCell = 8; break;
    }
    if (start > stop || start >= adapterCell) return std::nullopt;
    // Each of the adapter's lines covers cellHeight / adapterCell of ours; round the edges.
    const int first = (start * cellHeight + adapterCell / 2) / adapterCell;
    const int last = std::min(((stop + 1) * cellHeight + adapterCell / 2) / adapterCell - 1, cellHeight - 1);
    return CursorLines{first, std::max(first, last)};
}

void drawCursor(PixelView frame, int row, int column, CursorLines lines, std::uint32_t colour) {
    for (int line = lines.first; line <= lines.last; ++line) {
        std::uint32_t* out = frame.pixels.data() + static_cast<std::ptrdiff_t>(row * cellHeight + line) * frame.pitch +
                             column * cellWidth;
        std::fill(out, out + cellWidth, colour);
    }
}

BlinkPhase blinkPhaseAt(std::int64_t nowNs, double framesPerSecond) {
    const double frameNs = 1e9 / framesPerSecond;
    const auto frame = static_cast<std::int64_t>(std::floor(static_cast<double>(std::max<std::int64_t>(nowNs, 0)) / frameNs));
    const std::int64_t nextEdge = (frame / 8 + 1) * 8;
    return {(frame / 8) % 2 == 0, (frame / 16) % 2 == 0,
            static_cast<std::int64_t>(std::ceil(static_cast<double>(nextEdge) * frameNs))};
}

}  // namespace host::sdl
