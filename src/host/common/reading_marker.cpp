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

}  // namespace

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
