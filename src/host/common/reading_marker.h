#pragma once

#include <array>
#include <vector>

// The reading marker: a small solid triangle at the left edge of the
// picture, at its vertical centre, pointing into the picture at the line a
// speaker reads (markedPicture keeps it off the letters). It is drawn over what a host shows, never into video
// memory, and turns with the picture: mirrored it stands at the right edge
// pointing left. Every size is in the output's own units (screen pixels,
// braille dots, image pixels), so each host asks at its own resolution.
namespace host {

struct MarkerPoint {
    double x;
    double y;
};

// The triangle's corners in an output of width × height, origin at the top
// left: the two on the edge first, then the tip. Empty sizes give a
// triangle of no area at the origin.
std::array<MarkerPoint, 3> markerTriangle(int width, int height, bool mirror, bool flip);

// One row of the marker: the pixels x0 ≤ x < x1 of row y.
struct MarkerSpan {
    int y;
    int x0;
    int x1;
};

// The marker as whole pixels, top row first: each pixel whose centre lies in
// the triangle. A mirrored or flipped marker is exactly the plain one turned,
// pixel for pixel, as the picture under it is.
std::vector<MarkerSpan> markerSpans(int width, int height, bool mirror, bool flip);

// Where a picture and its marker stand in an output area, so that the
// marker never covers a letter: the marker in a strip of its own beside the
// picture (the picture shrinks by the strip's width when the area has no
// room for it), or, where the rolling display leaves columns free at the
// right of its letters (Hercules), in those columns, pointing left.
// Every size in the output's units; the picture keeps 4:3.
struct MarkerBox {
    int x;
    int y;
    int width;
    int height;
};
struct MarkedPicture {
    MarkerBox picture;  // where the picture goes, scaled
    MarkerBox area;     // the box markerSpans is asked about: the picture with the strip
    bool atRight;       // the marker stands at the area's right edge, pointing left
};
// The framebuffer's width tells the adapter: framebufferWidth 720 is
// Hercules, whose letters end 61 columns short of the right edge.
MarkedPicture markedPicture(int width, int height, int framebufferWidth, bool mirror);

// The marker's pixels for a marked picture, in the output's coordinates.
std::vector<MarkerSpan> markerSpansOf(const MarkedPicture& marked, bool flip);

// For a host that can only place characters: the cell of a grid of columns ×
// rows (from 0) and the character that stands for the marker there.
struct MarkerCell {
    int row;
    int column;
    char32_t character;  // U+25B6 pointing right, U+25C0 pointing left
};
MarkerCell markerCell(int columns, int rows, bool mirror, bool flip);

}  // namespace host
