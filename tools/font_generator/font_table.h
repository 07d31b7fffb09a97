#pragma once

#include <array>
#include <cstdint>

namespace fontgen {

inline constexpr int firstCode = 32;
inline constexpr int glyphCount = 95;  // ' ' .. '~'
inline constexpr int rowCount = 43;    // row 0 is stored but never drawn
inline constexpr int runsPerRow = 3;
inline constexpr int planeCount = 2 * runsPerRow;
inline constexpr int valueCount = glyphCount * rowCount * planeCount;

// Where ink may go inside a cell. The program draws a cell 2 pixels left of
// its screen cell, so 2..21 stays on screen and 3..20 keeps a blank column
// on each side between neighbouring letters.
inline constexpr int drawableLeft = 2;
inline constexpr int drawableRight = 21;
inline constexpr int inkLeft = 3;
inline constexpr int inkRight = 20;
inline constexpr int inkWidth = inkRight - inkLeft + 1;
inline constexpr int firstDrawnRow = 1;
inline constexpr int lastRow = rowCount - 1;

// endX == 0 marks an empty run.
struct Run {
    std::int16_t startX = 0;
    std::int16_t endX = 0;
};

using RowRuns = std::array<Run, runsPerRow>;

struct FontTable {
    std::array<std::int16_t, valueCount> values{};
};

// Glyph varies fastest, then row, then coordinate plane.
constexpr int valueIndex(int glyph, int row, int plane) { return glyph + glyphCount * (row + rowCount * plane); }

Run runAt(const FontTable& table, int glyph, int row, int run);
void setRun(FontTable& table, int glyph, int row, int run, Run value);
RowRuns rowAt(const FontTable& table, int glyph, int row);

}  // namespace fontgen
