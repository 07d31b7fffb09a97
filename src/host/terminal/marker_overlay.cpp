#include "host/terminal/marker_overlay.h"

#include <algorithm>
#include <vector>

#include "host/common/reading_marker.h"

namespace host::terminal {

void drawMarker(Bitmap& picture, bool mirror, bool flip) {
    const int width = picture.width;
    const int height = picture.height;
    std::vector<bool> inside(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x; };
    const std::vector<MarkerSpan> spans = markerSpans(width, height, mirror, flip);
    if (spans.empty()) return;
    // The marker and its ring lie in its box grown by a pixel.
    int left = width;
    int right = 0;
    for (const MarkerSpan& span : spans) {
        for (int x = span.x0; x < span.x1; ++x) inside[at(x, span.y)] = true;
        left = std::min(left, span.x0);
        right = std::max(right, span.x1);
    }
    const int top = std::max(spans.front().y - 1, 0);
    const int bottom = std::min(spans.back().y + 2, height);
    for (int y = top; y < bottom; ++y) {
        for (int x = std::max(left - 1, 0); x < std::min(right + 1, width); ++x) {
            if (inside[at(x, y)]) {
                picture.set(x, y);
                continue;
            }
            bool rim = false;
            for (int dy = -1; dy <= 1 && !rim; ++dy) {
                for (int dx = -1; dx <= 1 && !rim; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    rim = nx >= 0 && ny >= 0 && nx < width && ny < height && inside[at(nx, ny)];
                }
            }
            if (rim) {
                picture.bits[picture.offset(x, y)] &=
                    static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
            }
        }
    }
}

void placeMarker(CellImage& image, const DotArea& area, bool mirror, bool flip) {
    const int columns = (area.widthDots + 1) / 2;
    const int rows = (area.heightDots + 3) / 4;
    if (columns <= 0 || rows <= 0) return;
    const MarkerCell cell = markerCell(columns, rows, mirror, flip);
    const int row = area.top + cell.row;
    const int column = area.left + cell.column;
    if (row < 0 || column < 0 || row >= image.rows || column >= image.columns) return;
    TerminalCell& target = image.at(row, column);
    target = TerminalCell{};
    target.glyph = cell.character;
    target.foreground = markerCellColour;
}

}  // namespace host::terminal
