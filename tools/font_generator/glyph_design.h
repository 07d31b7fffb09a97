#pragma once

#include <array>

#include "glyph_layout.h"
#include "glyph_raster.h"
#include "row_runs.h"

namespace fontgen {

struct DesignRules {
    RenderStyle baseStyle;
    int threshold = 128;          // coverage 0..255 that counts as ink
    int baselineRow = 32;         // bottom row of the capitals
    int highestRow = 2;           // marks that reach above this are moved down
    double narrowestWidth = 0.7;  // a glyph may be squeezed to this share of the base width
    double widthStep = 0.02;
    // Extra x emboldening tried at each width, in order of preference: a
    // heavier stroke often joins a stroke pair that would otherwise need a
    // bridge. Lighter strokes are never tried, they would thin the stems.
    std::array<double, 3> emboldenOffsets{0.0, 0.5, 1.0};
};

struct GlyphDesign {
    char32_t code = 0;
    RenderStyle style;
    PlacedGlyph placed;
    std::array<RowConversion, rowCount> rows{};
    int widestBridge = 0;  // widest gap the three-run limit filled, 0 if none
    int bridgedRows = 0;
    int verticalNudge = 0;  // rows moved down (or up, negative) to stay inside 2..42
    bool fitsCell = true;   // ink inside columns 3..20 and rows 1..42
};

// Renders `code` at the base style and, when it does not fit the ink box or
// needs more than three runs in some row, at gradually narrower widths and
// other stroke weights. The widest clean rendering wins; failing that, the
// one with the narrowest bridges in the fewest rows.
GlyphDesign designGlyph(const FontFace& font, char32_t code, const DesignRules& rules);

GlyphDesign blankGlyph(char32_t code);

}  // namespace fontgen
