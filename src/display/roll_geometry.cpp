#include "display/roll_geometry.h"

#include "services/graphics.h"

namespace display {

namespace {

constexpr int glyphRows = 42;

// Division rounding up, for any signs.
int ceilDiv(int numerator, int denominator) {
    const int quotient = numerator / denominator;
    return quotient + ((numerator % denominator != 0 && (numerator < 0) == (denominator < 0)) ? 1 : 0);
}

}  // namespace

std::optional<RollGeometry> rollGeometry(const BandLayout& layout) {
    const int step = bandStep(layout.adapter, layout.drawSize);
    if (step <= 0) return std::nullopt;
    RollGeometry geometry;
    geometry.scrollRows = step;
    geometry.bandsPerLine = ceilDiv(glyphRows, step);
    geometry.lineRows = geometry.bandsPerLine * step;
    geometry.bandTop = layout.bandTop;
    geometry.height = services::displayGeometry(layout.adapter).screenHeight;
    geometry.readingRow = geometry.height / 2;
    geometry.firstKeptRow = layout.adapter == services::AdapterKind::Cga ? 2 : 0;
    return geometry;
}

int lineTop(const RollGeometry& geometry, RollPosition position, int row) {
    const int scrolls = (position.drawRow - row) * geometry.bandsPerLine + position.band;
    return geometry.bandTop - geometry.scrollRows * scrolls;
}

int rowAtReadingPoint(const RollGeometry& geometry, RollPosition position) {
    // Lines above the one being drawn stand a whole line apart.
    const int below = lineTop(geometry, position, position.drawRow) - geometry.readingRow;
    const int linesUp = below > 0 ? ceilDiv(below, geometry.lineRows) : 0;
    return position.drawRow - linesUp;
}

RollPosition positionWithRowAtReadingPoint(const RollGeometry& geometry, int row) {
    // The middle of the line's letters on the screen's: their top at
    // (height - 42) / 2, that many scroll steps after the line's first band
    // was drawn, rounded to the nearest step; a half to the fewer, where the
    // line stands the lower.
    const int twiceTop = geometry.height - glyphRows;
    int steps = ceilDiv(2 * geometry.bandTop - twiceTop - geometry.scrollRows, 2 * geometry.scrollRows);
    if (steps < 0) steps = 0;
    auto at = [&](int n) { return RollPosition{row + n / geometry.bandsPerLine, n % geometry.bandsPerLine}; };
    // A line of a single band (a draw size of 42 or more) may leave the
    // reading point just outside it; its neighbour step does not.
    while (steps > 0 && rowAtReadingPoint(geometry, at(steps)) > row) --steps;
    while (rowAtReadingPoint(geometry, at(steps)) < row) ++steps;
    return at(steps);
}

}  // namespace display
