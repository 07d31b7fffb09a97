#pragma once

#include <cstdint>
#include <ostream>

#include "host/common/bitmap.h"
#include "host/common/reading_marker.h"
#include "host/terminal/marker_overlay.h"
#include "host/terminal/pixel_picture.h"

// A rolling display's content for the tests of pictures that follow it: a
// tall picture of lines of strokes, of which the framebuffer shows rows.
namespace test {

inline constexpr int framebufferRows = 480;

// A terminal the picture rolls in: its cells, the largest picture it
// shows, how the picture is turned, and the display's step.
struct RollingCase {
    const char* name;
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
    host::terminal::PictureLimit limit;
    bool mirror;
    bool flip;
    bool marker;
    int stepRows;
    int contentWidth = 640;  // 720: Hercules
};

inline void PrintTo(const RollingCase& c, std::ostream* out) { *out << c.name; }

// Lines of strokes 42 rows apart, as the display draws them, different
// from line to line so that no shift but the right one matches. The
// strokes end 61 columns short of Hercules's 720, as its letters do.
inline host::Bitmap tallContent(int rows, int width = 640) {
    host::Bitmap content(width, rows);
    std::uint32_t seed = 12345;
    for (int line = 0; line * 42 < rows; ++line) {
        for (int stroke = 0; stroke < 40; ++stroke) {
            seed = seed * 1103515245u + 12345u;
            const int y = line * 42 + 4 + static_cast<int>(seed >> 8) % 34;
            const int x0 = static_cast<int>(seed >> 12) % 600;
            const int length = 2 + static_cast<int>(seed >> 20) % 30;
            for (int x = x0; x < x0 + length && y < rows; ++x) content.set(x, y);
        }
    }
    return content;
}

inline host::Bitmap rowsOf(const host::Bitmap& content, int first, int count) {
    host::Bitmap out(content.width, count);
    const auto bytes = static_cast<std::ptrdiff_t>(content.bytesPerRow);
    std::copy(content.bits.begin() + first * bytes, content.bits.begin() + (first + count) * bytes, out.bits.begin());
    return out;
}

inline bool allDarkOutside(const host::Bitmap& screen, const host::terminal::PixelArea& area, int cellWidth,
                           int cellHeight) {
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const bool inside = x >= area.leftCell * cellWidth && x < area.leftCell * cellWidth + area.widthPx &&
                                y >= area.topCell * cellHeight && y < area.topCell * cellHeight + area.heightPx;
            if (!inside && screen.pixel(x, y)) return false;
        }
    }
    return true;
}

// What an area shows of the tall content once the framebuffer has moved
// down it by scrolledRows: the content scaled (to fill the area, or beside
// the marker), anchored to the content with its top at the scaled rows the
// move makes, rounded down to whole cell rows when cellHeightPx is given;
// turned, with the marker where asked.
inline host::Bitmap rolledPicture(const host::Bitmap& content, const host::terminal::PixelArea& area,
                                  std::int64_t scrolledRows, int cellHeightPx, bool mirror, bool flip, bool marker) {
    const host::MarkedPicture marked = marker ? host::markedPicture(area.widthPx, area.heightPx, content.width, mirror)
                                              : host::MarkedPicture{{0, 0, area.widthPx, area.heightPx}, {}, false};
    std::int64_t top = scrolledRows * marked.picture.height / framebufferRows;
    if (cellHeightPx > 0) top = top / cellHeightPx * cellHeightPx;
    const host::Bitmap scaled = host::terminal::scaledPicture(content, marked.picture.width, marked.picture.height,
                                                              mirror, flip, {framebufferRows, top, 0, 0});
    return marker ? host::terminal::withMarker(scaled, area.widthPx, area.heightPx, marked, flip) : scaled;
}

// The framebuffer as the area shows it standing.
inline host::Bitmap standingPicture(const host::Bitmap& framebuffer, const host::terminal::PixelArea& area, bool mirror,
                                    bool flip, bool marker) {
    return marker ? host::terminal::pictureWithMarker(framebuffer, area.widthPx, area.heightPx, mirror, flip)
                  : host::terminal::scaledPicture(framebuffer, area.widthPx, area.heightPx, mirror, flip);
}

}  // namespace test
