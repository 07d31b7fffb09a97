/*
 * Maps runs onto the flat value array: run k has its start in plane 2k and its end in plane 2k +
 * 1, so run 1 uses planes 2 and 3.
 */
#include "font_table.h"

namespace fontgen {

Run runAt(const FontTable& table, int glyph, int row, int run) {
    return Run{table.values[valueIndex(glyph, row, 2 * run)], table.values[valueIndex(glyph, row, 2 * run + 1)]};
}

void setRun(FontTable& table, int glyph, int row, int run, Run value) {
    table.values[valueIndex(glyph, row, 2 * run)] = value.startX;
    table.values[valueIndex(glyph, row, 2 * run + 1)] = value.endX;
}

RowRuns rowAt(const FontTable& table, int glyph, int row) {
    RowRuns runs{};
    for (int k = 0; k < runsPerRow; ++k) runs[k] = runAt(table, glyph, row, k);
    return runs;
}

}  // namespace fontgen
