/*
 * Finds a drawable rendering for one character by trying narrower widths and extra stroke weight
 * until a candidate needs no compromise. Each candidate is rasterised, placed in the cell, shifted
 * vertically if it overshoots and split into runs, then scored against the best so far. The whole
 * candidate is kept, so the returned design carries the style that produced it.
 */
#include "glyph_design.h"

#include <algorithm>
#include <optional>

namespace fontgen {

namespace {

GlyphDesign renderDesign(const FontFace& font, char32_t code, const RenderStyle& style, const DesignRules& rules) {
    GlyphDesign design;
    design.code = code;
    design.style = style;
    const Coverage coverage = renderGlyph(font, code, style);
    design.placed = placeGlyph(coverage, rules.baselineRow, rules.threshold);
    // Only marks like ` sit above the ascenders; they can move without
    // breaking the baseline, which nothing tall enough to hit the top uses.
    if (design.placed.unclippedTop < rules.highestRow) {
        // Ink starting at row -1 with highestRow 2 gives a nudge of 3. Only one direction is
        // applied, so ink too tall for both limits still clips and fails the fit below.
        design.verticalNudge = rules.highestRow - design.placed.unclippedTop;
    } else if (design.placed.unclippedBottom > lastRow) {
        design.verticalNudge = lastRow - design.placed.unclippedBottom;
    }
    if (design.verticalNudge != 0) {
        design.placed = placeGlyph(coverage, rules.baselineRow + design.verticalNudge, rules.threshold);
    }
    design.fitsCell = design.placed.inkWidth <= inkWidth && design.placed.clippedRows == 0;
    for (int row = firstDrawnRow; row <= lastRow; ++row) {
        design.rows[row] = toRuns(design.placed.cell.rows[row]);
        if (design.rows[row].widestBridge > 0) {
            ++design.bridgedRows;
            design.widestBridge = std::max(design.widestBridge, design.rows[row].widestBridge);
        }
    }
    return design;
}

// Fitting the cell comes first, then the widest bridge, then how many rows need one.
int badness(const GlyphDesign& design) {
    // The row count stays far below 1000, so it only breaks ties: a 2-column bridge in 3 rows
    // scores 2003 and beats a 3-column bridge in one row at 3001.
    if (!design.fitsCell) return 1000000;
    return design.widestBridge * 1000 + design.bridgedRows;
}

}  // namespace

GlyphDesign designGlyph(const FontFace& font, char32_t code, const DesignRules& rules) {
    std::optional<GlyphDesign> best;
    // The tolerance keeps the narrowest width in the search despite rounding from repeated
    // subtraction. narrowestWidth must not exceed 1, because best is dereferenced after the loop.
    for (double share = 1.0; share >= rules.narrowestWidth - 1e-9; share -= rules.widthStep) {
        for (double offset : rules.emboldenOffsets) {
            RenderStyle style = rules.baseStyle;
            style.widthScale *= share;
            style.emboldenX += offset;
            GlyphDesign design = renderDesign(font, code, style, rules);
            // Strict comparison keeps the earlier candidate on a tie, which is the wider or
            // lighter one.
            if (!best || badness(design) < badness(*best)) best = design;
            if (badness(*best) == 0) return *best;
        }
    }
    return *best;
}

GlyphDesign blankGlyph(char32_t code) {
    GlyphDesign design;
    design.code = code;
    return design;
}

}  // namespace fontgen
