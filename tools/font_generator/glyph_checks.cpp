/*
 * Measures a finished font table and reports where it breaks the rules for legible glyphs.
 * checkRunBounds tests the stored runs one by one, while checkFont judges whole glyphs through
 * extentOf, middleStemWidth and thinInteriorRuns, and also looks at how the design was converted
 * to rows. Problems are collected as text and do not stop the checks, so one pass shows them all.
 * The measurements take the runs of a row to be in order from left to right, which checkRunBounds
 * verifies.
 */
#include "glyph_checks.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace fontgen {

namespace {

constexpr int minimumCapHeight = 28;
constexpr int highestCapTop = 2;
constexpr int lowestCapTop = 4;
constexpr int minimumStem = 3;
constexpr int widestAcceptableBridge = 1;

// Glyphs whose leftmost (or rightmost) stroke is a plain vertical stem
// through the middle half of the glyph.
constexpr std::string_view leftStemGlyphs = "BDEFHIKLNPRTUbhiklmnpru|!1";
constexpr std::string_view rightStemGlyphs = "HINTUdilmnqu|!1";
constexpr std::string_view flatBottomGlyphs = "HEILTZhklmnrxz";
constexpr std::string_view descenderGlyphs = "gjpqy";

// Table index of a character: 'H' is code 72, so glyph 40. glyphName goes the other way.
int glyphOf(char c) { return static_cast<unsigned char>(c) - firstCode; }

std::string glyphName(int glyph) { return std::string("'") + static_cast<char>(glyph + firstCode) + "'"; }

// The rows and columns ink covers, both ends included. The starting values lie beyond the opposite
// edges, so the first run replaces them all, and a glyph without ink keeps bottom at -1.
struct Extent {
    int top = rowCount;
    int bottom = -1;
    int left = cellColumns;
    int right = -1;
    bool blank() const { return bottom < 0; }
};

Extent extentOf(const FontTable& table, int glyph) {
    Extent extent;
    for (int row = firstDrawnRow; row <= lastRow; ++row) {
        for (const Run& run : rowAt(table, glyph, row)) {
            if (run.endX == 0) continue;
            extent.top = std::min(extent.top, row);
            extent.bottom = std::max(extent.bottom, row);
            extent.left = std::min<int>(extent.left, run.startX);
            extent.right = std::max<int>(extent.right, run.endX);
        }
    }
    return extent;
}

// True when the run shares at least one column with ink in the given row: 3..5 meets 5..8 but not
// 6..8. Rows outside the drawn range count as empty.
bool overlapsRow(const FontTable& table, int glyph, int row, const Run& run) {
    if (row < firstDrawnRow || row > lastRow) return false;
    return std::ranges::any_of(rowAt(table, glyph, row), [&](const Run& other) {
        return other.endX != 0 && other.startX <= run.endX && other.endX >= run.startX;
    });
}

enum class Side { left, right };

// Narrowest outermost run on one side over the middle half of the glyph's height.
int middleStemWidth(const FontTable& table, int glyph, Side side) {
    const Extent extent = extentOf(table, glyph);
    // Leaves out a quarter of the height at each end, where serifs and curves would disturb the
    // measure. Ink in rows 3..34 is 32 high, so rows 11..26 are measured. For a blank glyph the
    // loop does not run and the result is cellColumns.
    const int quarter = (extent.bottom - extent.top + 1) / 4;
    int narrowest = cellColumns;
    for (int row = extent.top + quarter; row <= extent.bottom - quarter; ++row) {
        const RowRuns runs = rowAt(table, glyph, row);
        const Run* outer = nullptr;
        for (const Run& run : runs) {
            if (run.endX == 0) continue;
            // For the left side the first run with ink is taken and the loop ends; for the right
            // side each later run replaces the one before, leaving the last.
            if (!outer || side == Side::right) outer = &run;
            if (side == Side::left) break;
        }
        if (outer) narrowest = std::min(narrowest, outer->endX - outer->startX + 1);
    }
    return narrowest;
}

// Runs thinner than a stem that continue a stroke both upwards and downwards.
int thinInteriorRuns(const FontTable& table, int glyph) {
    int count = 0;
    for (int row = firstDrawnRow; row <= lastRow; ++row) {
        for (const Run& run : rowAt(table, glyph, row)) {
            if (run.endX == 0 || run.endX - run.startX + 1 >= minimumStem) continue;
            // Ink is needed both above and below, so the thin tip of a stroke is not counted, nor
            // is a run in the first or last drawn row.
            if (overlapsRow(table, glyph, row - 1, run) && overlapsRow(table, glyph, row + 1, run)) ++count;
        }
    }
    return count;
}

}  // namespace

std::vector<std::string> checkRunBounds(const FontTable& table) {
    std::vector<std::string> problems;
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        // Row 0 is included here because any run stored there is a problem, even though it would
        // not be drawn.
        for (int row = 0; row < rowCount; ++row) {
            int previousEnd = -1;
            for (const Run& run : rowAt(table, glyph, row)) {
                if (run.endX == 0) continue;
                if (row == 0 || run.startX < drawableLeft || run.endX > drawableRight || run.startX > run.endX ||
                    run.startX <= previousEnd) {
                    problems.push_back(glyphName(glyph) + " row " + std::to_string(row) + " run " +
                                       std::to_string(run.startX) + ".." + std::to_string(run.endX));
                }
                previousEnd = run.endX;
            }
        }
    }
    return problems;
}

CheckReport checkFont(const FontDesign& design, const FontTable& table, int baselineRow) {
    CheckReport report;
    auto fail = [&](std::string text) { report.failures.push_back(std::move(text)); };
    auto note = [&](std::string text) { report.notes.push_back(std::move(text)); };

    // Glyph 0 is the space, which must be blank, so the loops over inked glyphs start at 1.
    for (int glyph = 1; glyph < glyphCount; ++glyph) {
        if (extentOf(table, glyph).blank()) fail(glyphName(glyph) + " has no ink");
        if (!design[glyph].fitsCell) fail(glyphName(glyph) + " does not fit the cell");
    }
    if (!extentOf(table, 0).blank()) fail("space is not empty");

    const Extent capital = extentOf(table, glyphOf('H'));
    // If 'H' has no ink this gives -1 - 43 + 1 = -43, which fails the height check below.
    const int capHeight = capital.bottom - capital.top + 1;
    note("cap height " + std::to_string(capHeight) + " rows (" + std::to_string(capital.top) + ".." +
         std::to_string(capital.bottom) + "), baseline row " + std::to_string(baselineRow));
    if (capHeight < minimumCapHeight) fail("cap height below " + std::to_string(minimumCapHeight));
    if (capital.top < highestCapTop || capital.top > lowestCapTop) fail("capitals do not start at row 2..4");

    for (char c : flatBottomGlyphs) {
        if (extentOf(table, glyphOf(c)).bottom != baselineRow) fail(std::string("'") + c + "' is off the baseline");
    }
    std::string descenders = "descenders end at";
    for (char c : descenderGlyphs) {
        const int bottom = extentOf(table, glyphOf(c)).bottom;
        descenders += std::string(" ") + c + "=" + std::to_string(bottom);
        // A descender must reach at least five rows below the baseline: with the baseline at row
        // 32, row 37 is the first that passes.
        if (bottom <= baselineRow + 4 || bottom > lastRow)
            fail(std::string("'") + c + "' descender ends at row " + std::to_string(bottom));
    }
    note(descenders);
    int highest = rowCount;
    int lowest = -1;
    for (int glyph = 1; glyph < glyphCount; ++glyph) {
        // A blank glyph leaves both values as they are, since its top is rowCount and its bottom
        // is -1.
        highest = std::min(highest, extentOf(table, glyph).top);
        lowest = std::max(lowest, extentOf(table, glyph).bottom);
    }
    note("all ink within rows " + std::to_string(highest) + ".." + std::to_string(lowest));

    int narrowestStem = cellColumns;
    // The label is passed by value and grows into the note. narrowestStem is shared by both calls,
    // so its own note has to follow them.
    auto measureStems = [&](std::string_view glyphs, Side side, std::string stems) {
        for (char c : glyphs) {
            const int width = middleStemWidth(table, glyphOf(c), side);
            narrowestStem = std::min(narrowestStem, width);
            stems += std::string(" ") + c + "=" + std::to_string(width);
            if (width < minimumStem) fail(std::string("'") + c + "' has a stem of " + std::to_string(width) + " px");
        }
        note(stems);
    };
    measureStems(leftStemGlyphs, Side::left, "left stems");
    measureStems(rightStemGlyphs, Side::right, "right stems");
    note("narrowest stem " + std::to_string(narrowestStem) + " px");

    std::string thin;
    for (int glyph = 1; glyph < glyphCount; ++glyph) {
        if (const int count = thinInteriorRuns(table, glyph); count > 0) {
            thin += " " + glyphName(glyph) + "x" + std::to_string(count);
        }
    }
    // Only a note: thin rows are listed for the reader and do not fail the font.
    note("rows where a stroke runs thinner than " + std::to_string(minimumStem) +
         " px:" + (thin.empty() ? " none" : thin));

    int offCentre = 0;
    for (int glyph = 1; glyph < glyphCount; ++glyph) {
        const Extent extent = extentOf(table, glyph);
        if (extent.left < inkLeft || extent.right > inkRight) fail(glyphName(glyph) + " ink outside columns 3..20");
        // Compares the free columns on both sides. Ink in 5..17 leaves 2 and 3, which passes
        // because an odd remainder cannot be split evenly; 5..16 leaves 2 and 4 and is counted.
        if (std::abs((extent.left - inkLeft) - (inkRight - extent.right)) > 1) ++offCentre;
    }
    if (offCentre > 0) fail(std::to_string(offCentre) + " glyphs are not centred");

    int bridgedRows = 0;
    for (const GlyphDesign& glyph : design) {
        for (int row = firstDrawnRow; row <= lastRow; ++row) {
            const RowConversion& conversion = glyph.rows[row];
            // Zero means that no gap was closed in this row. A bridged gap of 1 pixel is only
            // noted, while 2 or more is a failure; both add to the count of merged rows.
            if (conversion.widestBridge == 0) continue;
            ++bridgedRows;
            const std::string where = glyphName(static_cast<int>(glyph.code) - firstCode) + " row " +
                                      std::to_string(row) + ": " + std::to_string(conversion.segmentCount) +
                                      " pieces, bridged gap " + std::to_string(conversion.widestBridge) + " px";
            if (conversion.widestBridge > widestAcceptableBridge) {
                fail(where);
            } else {
                note("merged " + where);
            }
        }
    }
    note("rows that needed a merge: " + std::to_string(bridgedRows));
    return report;
}

}  // namespace fontgen
