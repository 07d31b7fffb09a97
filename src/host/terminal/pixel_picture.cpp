#include "host/terminal/pixel_picture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace host::terminal {

namespace {

// Source pixels [first, last) that output pixel `out` of `outs` covers.
std::pair<int, int> coveredSpan(int out, int outs, int pixels) {
    const int first = static_cast<int>(static_cast<long long>(out) * pixels / outs);
    const int last = static_cast<int>(static_cast<long long>(out + 1) * pixels / outs);
    return {first, std::min(std::max(last, first + 1), pixels)};
}

}  // namespace

PixelArea pixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx) {
    if (columns <= 0 || rows <= 0 || cellWidthPx <= 0 || cellHeightPx <= 0) return {};
    const long long availableWidth = static_cast<long long>(columns) * cellWidthPx;
    const long long availableHeight = static_cast<long long>(rows) * cellHeightPx;
    long long height = availableHeight;
    long long width = height * 4 / 3;
    if (width > availableWidth) {
        width = availableWidth;
        height = width * 3 / 4;
    }
    const int widthCells = static_cast<int>((width + cellWidthPx - 1) / cellWidthPx);
    const int heightCells = static_cast<int>((height + cellHeightPx - 1) / cellHeightPx);
    return {(columns - widthCells) / 2, (rows - heightCells) / 2, static_cast<int>(width), static_cast<int>(height)};
}

PixelArea sixelPixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx) {
    return pixelArea(columns, rows - 1, cellWidthPx, cellHeightPx);
}

Bitmap scaledPicture(const Bitmap& picture, int width, int height, bool mirror, bool flip) {
    if (width <= 0 || height <= 0) return Bitmap{};
    Bitmap out(width, height);
    if (picture.width <= 0 || picture.height <= 0) return out;

    // The output columns [first, last) that each source column lights: an
    // output pixel is set when any source pixel it covers is, so a row is
    // drawn from its set source pixels alone (a rolling display is mostly black).
    std::vector<std::pair<int, int>> lit(static_cast<std::size_t>(picture.width), {width, 0});
    for (int x = 0; x < width; ++x) {
        const auto [first, last] = coveredSpan(mirror ? width - 1 - x : x, width, picture.width);
        for (int sx = first; sx < last; ++sx) {
            auto& [from, to] = lit[static_cast<std::size_t>(sx)];
            from = std::min(from, x);
            to = std::max(to, x + 1);
        }
    }
    std::vector<std::uint8_t> merged(static_cast<std::size_t>(picture.bytesPerRow));
    std::pair<int, int> previousRows{-1, -1};
    for (int y = 0; y < height; ++y) {
        const std::pair<int, int> rows = coveredSpan(flip ? height - 1 - y : y, height, picture.height);
        std::uint8_t* outRow = &out.bits[out.offset(0, y)];
        // A row that covers the same source rows as the one before is a copy of it.
        if (rows == previousRows) {
            std::copy(outRow - out.bytesPerRow, outRow, outRow);
            continue;
        }
        previousRows = rows;
        std::fill(merged.begin(), merged.end(), 0);
        for (int row = rows.first; row < rows.second; ++row) {
            const std::uint8_t* bits = &picture.bits[picture.offset(0, row)];
            for (int b = 0; b < picture.bytesPerRow; ++b) merged[static_cast<std::size_t>(b)] |= bits[b];
        }
        if (width == picture.width && !mirror) {
            std::copy(merged.begin(), merged.end(), outRow);
            continue;
        }
        for (int b = 0; b < picture.bytesPerRow; ++b) {
            const std::uint8_t byte = merged[static_cast<std::size_t>(b)];
            if (byte == 0) continue;
            for (int bit = 0; bit < 8; ++bit) {
                const int sx = b * 8 + bit;
                if (sx >= picture.width || (byte & (0x80 >> bit)) == 0) continue;
                const auto [from, to] = lit[static_cast<std::size_t>(sx)];
                for (int x = from; x < to; ++x) outRow[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return out;
}

}  // namespace host::terminal
