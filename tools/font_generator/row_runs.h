#pragma once

#include "font_table.h"
#include "glyph_layout.h"

namespace fontgen {

struct RowConversion {
    RowRuns runs{};
    int segmentCount = 0;  // separate pieces of ink in the pixel row
    int widestBridge = 0;  // widest gap filled to fit three runs, 0 if none
};

// Splits a pixel row into at most three runs. When a row has more pieces the
// narrowest gaps are filled first, so the damage is as small as it can be.
RowConversion toRuns(const PixelRow& row);

}  // namespace fontgen
