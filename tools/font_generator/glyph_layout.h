#pragma once

#include <array>

#include "font_table.h"
#include "glyph_raster.h"

namespace fontgen {

// Wide enough to hold everything the drawable columns 2..21 can show.
inline constexpr int cellColumns = 24;

using PixelRow = std::array<bool, cellColumns>;

struct CellBitmap {
    std::array<PixelRow, rowCount> rows{};
};

struct PlacedGlyph {
    CellBitmap cell;
    int inkWidth = 0;             // columns of ink before centring
    int topRow = rowCount;        // first inked row, rowCount when blank
    int bottomRow = -1;           // last inked row, -1 when blank
    int clippedRows = 0;          // inked rows that fell outside 1..42
    int unclippedTop = rowCount;  // where the ink would start without clipping
    int unclippedBottom = -1;
};

// `baselineRow` is the last row that sits on the baseline (the bottom row of
// an H). Pixels whose coverage reaches `threshold` become ink; the ink is
// centred in the 18-column box 3..20. A glyph wider than the box is still
// placed (starting at column 3) so the caller can see it and pick a narrower style.
PlacedGlyph placeGlyph(const Coverage& coverage, int baselineRow, int threshold);

}  // namespace fontgen
