#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace program {

// One horizontal segment of one row of a glyph; endX 0 means no segment.
struct GlyphRun {
    std::int16_t startX;
    std::int16_t endX;
};

// 95 glyphs (codes 32 to 126) x 43 rows (row 0 is never drawn) x 3 runs,
// held as six coordinate planes: value (g, r, j) at g + 95 * (r + 43 * j).
struct StrokeFont {
    static constexpr int glyphCount = 95;
    static constexpr int rowCount = 43;
    static constexpr int planeCount = 6;
    static constexpr int valueCount = glyphCount * rowCount * planeCount;         // 24510
    static constexpr std::size_t tableBytes = valueCount * sizeof(std::int16_t);  // 49020

    std::vector<std::int16_t> values = std::vector<std::int16_t>(valueCount, 0);

    std::int16_t value(int glyph, int row, int plane) const {
        return values[static_cast<std::size_t>(glyph + glyphCount * (row + rowCount * plane))];
    }
    GlyphRun run(int glyph, int row, int k) const { return {value(glyph, row, 2 * k), value(glyph, row, 2 * k + 1)}; }
};

}  // namespace program
