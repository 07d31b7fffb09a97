#include "host/common/reading_marker.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// The marker's size: half its height a fortieth of the picture's (12 of the
// VGA's 480 rows, a little over a quarter of a script line), at least two
// units, and half as wide again as that half-height.
struct Shape {
    double centreY;
    double halfHeight;
    double width;
};

Shape shapeFor(int width, int height) {
    const double halfHeight = std::min(std::max(2.0, height / 40.0), height / 2.0);
    return {height / 2.0, halfHeight, std::min(1.5 * halfHeight, static_cast<double>(width))};
}

// Hercules's framebuffer is 720 wide and its 32 letters start at x 18, so
// the widest glyph ends at 658: the columns after it stay black.
constexpr int herculesWidth = 720;
constexpr int herculesFreeRight = 61;

// The strip beside the picture: the marker's width and a column to spare,
// so that even a ring drawn around the marker stays off the picture.
int stripWidth(int pictureHeight) { return static_cast<int>(std::ceil(shapeFor(1 << 20, pictureHeight).width)) + 1; }

}  // namespace

MarkedPicture markedPicture(int width, int height, int framebufferWidth, bool mirror) {
    if (width <= 0 || height <= 0) return {};
    // The largest 4:3 picture, as the hosts fit it without a marker.
    int pictureHeight = std::min(height, width * 3 / 4);
    if (pictureHeight * 4 / 3 > width) pictureHeight = width * 3 / 4;
    if (framebufferWidth == herculesWidth) {
        const int pictureWidth = pictureHeight * 4 / 3;
        const double freePx = static_cast<double>(herculesFreeRight) * pictureWidth / herculesWidth;
        if (freePx >= stripWidth(pictureHeight)) {
            const MarkerBox picture{(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth,
                                    pictureHeight};
            return {picture, picture, !mirror};
        }
    }
    while (pictureHeight > 0 && pictureHeight * 4 / 3 + stripWidth(pictureHeight) > width) --pictureHeight;
    const int pictureWidth = pictureHeight * 4 / 3;
    const int strip = stripWidth(pictureHeight);
    int x = (width - pictureWidth) / 2;
    // Centred when the black beside it holds the strip, else centred with it.
    if (x < strip) x = mirror ? (width - pictureWidth - strip) / 2 : (width - pictureWidth - strip) / 2 + strip;
    const int y = (height - pictureHeight) / 2;
    const MarkerBox picture{x, y, pictureWidth, pictureHeight};
    const MarkerBox area{mirror ? x : x - strip, y, pictureWidth + strip, pictureHeight};
    return {picture, area, mirror};
}

std::vector<MarkerSpan> markerSpansOf(const MarkedPicture& marked, bool flip) {
    std::vector<MarkerSpan> spans = markerSpans(marked.area.width, marked.area.height, marked.atRight, flip);
    for (MarkerSpan& span : spans) {
        span.y += marked.area.y;
        span.x0 += marked.area.x;
        span.x1 += marked.area.x;
    }
    return spans;
}

std::array<MarkerPoint, 3> markerTriangle(int width, int height, bool mirror, bool flip) {
    if (width <= 0 || height <= 0) return {};
    const Shape shape = shapeFor(width, height);
    std::array<MarkerPoint, 3> corners{MarkerPoint{0, shape.centreY - shape.halfHeight},
                                       MarkerPoint{0, shape.centreY + shape.halfHeight},
                                       MarkerPoint{shape.width, shape.centreY}};
    for (MarkerPoint& corner : corners) {
        if (mirror) corner.x = width - corner.x;
        if (flip) corner.y = height - corner.y;
    }
    return corners;
}

std::vector<MarkerSpan> markerSpans(int width, int height, bool mirror, bool flip) {
    std::vector<MarkerSpan> spans;
    if (width <= 0 || height <= 0) return spans;
    const Shape shape = shapeFor(width, height);
    const int first = std::max(0, static_cast<int>(std::floor(shape.centreY - shape.halfHeight)));
    const int last = std::min(height, static_cast<int>(std::ceil(shape.centreY + shape.halfHeight)));
    for (int y = first; y < last; ++y) {
        const double distance = std::abs(y + 0.5 - shape.centreY);
        if (distance >= shape.halfHeight) continue;
        const double rowWidth = shape.width * (1.0 - distance / shape.halfHeight);
        // The pixels whose centres lie left of the slanting edge.
        const int x1 = std::min(width, static_cast<int>(std::ceil(rowWidth - 0.5)));
        if (x1 <= 0) continue;
        spans.push_back(mirror ? MarkerSpan{y, width - x1, width} : MarkerSpan{y, 0, x1});
    }
    if (flip) {
        for (MarkerSpan& span : spans) span.y = height - 1 - span.y;
        std::reverse(spans.begin(), spans.end());
    }
    return spans;
}

MarkerCell markerCell(int columns, int rows, bool mirror, bool flip) {
    const int row = std::max(rows, 1) / 2;
    return {flip ? std::max(rows - 1 - row, 0) : row, mirror ? std::max(columns - 1, 0) : 0,
            mirror ? U'\u25C0' : U'\u25B6'};
}

}  // namespace host
