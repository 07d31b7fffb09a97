/*
 * Scales rows of 32-bit pixels into rectangles of a larger pixel buffer, picking the nearest
 * source pixel. drawTallPicture deals with the buffer as picture, dropped rows and blank, and
 * hands each to scaleInto or fillBlack. scaleInto takes its choice of columns and rows from
 * stepping, and rowAt finds the place in the buffer for both. No state outlives a call. The buffer
 * must hold all three rectangles, since nothing here clips.
 */
#include "host/sdl/tall_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/sdl/graphics_frame.h"

namespace host::sdl {

namespace {

// SDL steps through the source in 16.16 fixed point from the middle of the
// first step: target pixel i shows source pixel (step / 2 + i * step) >> 16.
struct Stepping {
    std::uint32_t step;
    std::uint32_t at;
};

// Doubling 2 rows to 4 gives step 32768 and start 16384, so the targets show rows 0, 0, 1, 1. The
// quotient is rounded down, which keeps the last index below sourceSize when that is at least 1.
Stepping stepping(int sourceSize, int targetSize) {
    const auto step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(sourceSize) << 16) /
                                                 static_cast<std::uint64_t>(std::max(targetSize, 1)));
    return {step, step / 2};
}

std::uint32_t* rowAt(std::span<std::uint32_t> out, int pitch, int x, int y) {
    return out.data() + static_cast<std::ptrdiff_t>(y) * pitch + x;
}

void fillBlack(std::span<std::uint32_t> out, int pitch, const Rect& rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::uint32_t* row = rowAt(out, pitch, rect.x, y);
        std::fill(row, row + rect.width, graphicsBackground);
    }
}

// Rows first..first+rows of source scaled into target.
void scaleInto(std::span<std::uint32_t> out, int pitch, const Rect& target, const PictureRows& source, int first,
               int rows) {
    if (target.width <= 0 || target.height <= 0) return;
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(target.width));
    Stepping across = stepping(source.width, target.width);
    for (std::uint32_t& column : columns) {
        column = across.at >> 16;
        across.at += across.step;
    }
    Stepping down = stepping(rows, target.height);
    // With first from 0 up this matches no source row, so the first target row is scaled and
    // lastRow is set before it is read.
    int lastSourceRow = -1;
    const std::uint32_t* lastRow = nullptr;
    for (int y = 0; y < target.height; ++y) {
        const int sourceRow = first + static_cast<int>(down.at >> 16);
        down.at += down.step;
        std::uint32_t* row = rowAt(out, pitch, target.x, target.y + y);
        // down.at never goes back, so repeats of a source row are neighbours and remembering the
        // last one is enough.
        if (sourceRow == lastSourceRow) {
            std::memcpy(row, lastRow, static_cast<std::size_t>(target.width) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* in = source.pixels.data() + static_cast<std::ptrdiff_t>(sourceRow) * source.pitch;
        for (int x = 0; x < target.width; ++x) row[x] = in[columns[static_cast<std::size_t>(x)]];
        lastSourceRow = sourceRow;
        lastRow = row;
    }
}

}  // namespace

void drawTallPicture(std::span<std::uint32_t> out, int pitch, const GlideLayout& layout, PictureRows picture,
                     std::optional<PictureRows> before, int stepRows) {
    scaleInto(out, pitch, layout.picture, picture, 0, picture.height);
    if (before && stepRows > 0) scaleInto(out, pitch, layout.droppedRows, *before, layout.droppedFirstRow, stepRows);
    else fillBlack(out, pitch, layout.droppedRows);
    fillBlack(out, pitch, layout.blank);
}

}  // namespace host::sdl
