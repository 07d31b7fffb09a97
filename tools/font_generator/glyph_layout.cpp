/*
 * Turns anti-aliased coverage into a fixed-size cell of ink pixels, centred sideways and aligned
 * to the baseline. A first pass finds the horizontal ink extent, which sets the column shift; a
 * second copies the pixels and records both clipped and unclipped row limits. Callers use the
 * unclipped limits to choose another baseline row and place the same coverage again.
 */
#include "glyph_layout.h"

#include <algorithm>

namespace fontgen {

PlacedGlyph placeGlyph(const Coverage& coverage, int baselineRow, int threshold) {
    PlacedGlyph placed;
    int minX = coverage.width;
    int maxX = -1;
    for (int y = 0; y < coverage.rows; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            if (coverage.at(x, y) >= threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    if (maxX < 0) return placed;

    placed.inkWidth = maxX - minX + 1;
    // Ink 11 columns wide leaves 7 spare, so it starts at 3 + 3 = column 6 and the odd column
    // falls on the right.
    const int shiftX = inkLeft + std::max(0, inkWidth - placed.inkWidth) / 2 - minX;
    // Bitmap row y covers the band from (top - y - 1) to (top - y) above the baseline.
    const int shiftY = baselineRow - coverage.top + 1;
    for (int y = 0; y < coverage.rows; ++y) {
        const int row = y + shiftY;
        bool inked = false;
        for (int x = minX; x <= maxX; ++x) {
            if (coverage.at(x, y) < threshold) continue;
            inked = true;
            const int column = x + shiftX;
            if (row >= firstDrawnRow && row <= lastRow && column >= 0 && column < cellColumns) {
                placed.cell.rows[row][column] = true;
            }
        }
        if (!inked) continue;
        // Recorded before the clipping test, so overshoot can be measured.
        placed.unclippedTop = std::min(placed.unclippedTop, row);
        placed.unclippedBottom = std::max(placed.unclippedBottom, row);
        if (row < firstDrawnRow || row > lastRow) {
            ++placed.clippedRows;
            continue;
        }
        placed.topRow = std::min(placed.topRow, row);
        placed.bottomRow = std::max(placed.bottomRow, row);
    }
    return placed;
}

}  // namespace fontgen
