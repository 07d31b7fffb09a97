/*
 * Works out how text cells, the cursor and blinking look, as pure functions of their arguments
 * that any drawing host can share. Colours come from one palette, cursor shapes are scaled to a
 * 16-line cell, and blink phases come with the times at which they next change.
 */
#include "host/common/text_look.h"

#include <algorithm>
#include <cmath>

namespace host {

const std::array<std::uint32_t, 16> textPalette{
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

CellColours cellColours(std::uint8_t attribute, bool monochrome) {
    // The background takes three bits, as bit 7 belongs to blinking.
    if (!monochrome) return {textPalette[attribute & 0x0F], textPalette[(attribute >> 4) & 0x07], false};
    // Leaves out the bright and blink bits, so 0x08 is still blank and 0x78 still reverse.
    const std::uint8_t pattern = attribute & 0x77;
    if (pattern == 0x00) return {textPalette[0], textPalette[0], false};
    if (pattern == 0x70) return {textPalette[0], textPalette[7], false};
    const std::uint32_t foreground = (attribute & 0x08) ? textPalette[15] : textPalette[7];
    return {foreground, textPalette[0], (attribute & 0x07) == 0x01};
}

std::optional<CursorLines> cursorLines(machine::Adapter adapter, std::uint8_t start, std::uint8_t stop) {
    constexpr int cellLines = 16;
    int adapterCell = 16;
    switch (adapter) {
    case machine::Adapter::Vga: adapterCell = 16; break;
    case machine::Adapter::Ega:
    case machine::Adapter::Hercules:
    case machine::Adapter::Mda: adapterCell = 14; break;
    case machine::Adapter::Cga: adapterCell = 8; break;
    }
    if (start > stop || start >= adapterCell) return std::nullopt;
    // Each of the adapter's lines covers cellLines / adapterCell of ours; round the edges.
    const int first = (start * cellLines + adapterCell / 2) / adapterCell;
    const int last = std::min(((stop + 1) * cellLines + adapterCell / 2) / adapterCell - 1, cellLines - 1);
    return CursorLines{first, std::max(first, last)};
}

BlinkPhase blinkPhaseAt(std::int64_t nowNs, double framesPerSecond) {
    const double frameNs = 1e9 / framesPerSecond;
    const auto frame =
        static_cast<std::int64_t>(std::floor(static_cast<double>(std::max<std::int64_t>(nowNs, 0)) / frameNs));
    // Rounds up so that the time given already lies in the new frame. At 50 frames per second, 170
    // ms is frame 8: the cursor is off, characters are on, and both change at 320 ms.
    const auto edgeNs = [&](std::int64_t edgeFrame) {
        return static_cast<std::int64_t>(std::ceil(static_cast<double>(edgeFrame) * frameNs));
    };
    return {(frame / 8) % 2 == 0, (frame / 16) % 2 == 0, edgeNs((frame / 8 + 1) * 8), edgeNs((frame / 16 + 1) * 16)};
}

}  // namespace host
