/*
 * Converts a row of pixels into inclusive start and end columns, joining neighbouring pieces until
 * they fit the runs a row can hold. Ink is only added, never removed, and the widest filled gap is
 * reported so that callers can compare renderings.
 */
#include "row_runs.h"

#include <algorithm>
#include <vector>

namespace fontgen {

RowConversion toRuns(const PixelRow& row) {
    std::vector<Run> segments;
    for (int x = 0; x < cellColumns; ++x) {
        if (!row[x]) continue;
        if (!segments.empty() && segments.back().endX == x - 1) {
            segments.back().endX = static_cast<std::int16_t>(x);
        } else {
            segments.push_back(Run{static_cast<std::int16_t>(x), static_cast<std::int16_t>(x)});
        }
    }

    RowConversion result;
    result.segmentCount = static_cast<int>(segments.size());
    // Each pass removes one piece. Pieces 3-5, 7-8, 12-14 and 18-20 have gaps of 1, 3 and 3, so
    // column 6 is filled and widestBridge becomes 1. Equal gaps are filled from the left.
    while (segments.size() > static_cast<std::size_t>(runsPerRow)) {
        std::size_t narrowest = 0;
        int narrowestGap = cellColumns;
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            const int gap = segments[i + 1].startX - segments[i].endX - 1;
            if (gap < narrowestGap) {
                narrowestGap = gap;
                narrowest = i;
            }
        }
        result.widestBridge = std::max(result.widestBridge, narrowestGap);
        segments[narrowest].endX = segments[narrowest + 1].endX;
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(narrowest) + 1);
    }
    std::copy(segments.begin(), segments.end(), result.runs.begin());
    return result;
}

}  // namespace fontgen
