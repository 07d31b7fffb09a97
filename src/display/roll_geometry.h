#pragma once

#include <optional>

#include "display/display_session.h"

// Where the lines of the rolling picture stand. Every band is drawn on the
// bottom rows and then moved up by the scroll step, so the picture at any
// band follows from two numbers: the line being drawn and how many of its
// bands are already on the screen. From them this says which line covers
// the reading point (the screen's vertical centre, where the marker points)
// and, the other way round, at which band a line stands there.
namespace display {

struct RollGeometry {
    int scrollRows = 0;  // picture rows one scroll step moves
    int bandsPerLine = 0;
    int lineRows = 0;      // picture rows a whole line takes: bands times the step
    int bandTop = 0;       // picture row of a band's first glyph row
    int height = 0;        // the screen's rows
    int readingRow = 0;    // the picture row of the reading point
    int firstKeptRow = 0;  // rows above it are cleared before every scroll (Cga's top two)
};

// None for a draw size that never finishes a line (0, or a negative one).
std::optional<RollGeometry> rollGeometry(const BandLayout& layout);

// The band a roll has reached: band (from 0) of drawRow has been drawn on
// the bottom rows; its wait and its scroll are still to come.
struct RollPosition {
    int drawRow = 0;
    int band = 0;
    bool operator==(const RollPosition&) const = default;
};

// The picture row of a line's first glyph row at a position.
int lineTop(const RollGeometry& geometry, RollPosition position, int row);

// The line whose rows cover the reading point.
int rowAtReadingPoint(const RollGeometry& geometry, RollPosition position);

// The position at which a line stands at the reading point, the middle of
// its letters as near to the screen's as the scroll step allows (of two as
// near, the one where the line stands lower, still to come).
RollPosition positionWithRowAtReadingPoint(const RollGeometry& geometry, int row);

}  // namespace display
