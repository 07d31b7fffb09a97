/*
 * Works out where a 4:3 picture fits among the terminal's cells and scales a one-bit picture to
 * such a size. The scaler maps each output row to a range of source rows, merges those rows with
 * OR, and spreads the set bits over output columns through a table built once per call. Rows are
 * counted either from the source's own top or, when a ContentRows placement is given, along
 * content that scrolls, where row numbers may be negative or lie outside the source.
 */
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
    // Growing can give an empty range, so at least one pixel is taken: for 2 pixels over 6, output
    // 0 gives [0, 0) and becomes [0, 1).
    return {first, std::min(std::max(last, first + 1), pixels)};
}

// Rounds down below zero too, where plain division rounds towards zero: -1 over 8 gives -1, not 0.
// Content rows therefore keep an even spacing across row 0.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Unlike coveredSpan this does not clamp, so the caller must cut the result to the rows it holds.
// With 200 rows scaled to 400, output row -1 gives {-1, 0}.
std::pair<std::int64_t, std::int64_t> coveredRows(std::int64_t out, int outs, int sourceRows) {
    const std::int64_t first = floorDivide(out * sourceRows, outs);
    const std::int64_t last = floorDivide((out + 1) * sourceRows, outs);
    return {first, std::max(last, first + 1)};
}

PixelArea pixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx, PictureLimit limit) {
    if (columns <= 0 || rows <= 0 || cellWidthPx <= 0 || cellHeightPx <= 0) return {};
    long long availableWidth = static_cast<long long>(columns) * cellWidthPx;
    long long availableHeight = static_cast<long long>(rows) * cellHeightPx;
    if (limit.widthPx > 0) availableWidth = std::min<long long>(availableWidth, limit.widthPx);
    if (limit.heightPx > 0) availableHeight = std::min<long long>(availableHeight, limit.heightPx);
    long long height = availableHeight;
    // Height is tried first and width only when that is too wide. A space of 640 x 400 gives 533 x
    // 400; one of 320 x 400 would need 533 across, so it gives 320 x 240.
    long long width = height * 4 / 3;
    if (width > availableWidth) {
        width = availableWidth;
        height = width * 3 / 4;
    }
    // Partly covered cells count as whole ones for centring: 533 pixels in 8-pixel cells take 67,
    // which leaves 6 columns to the left out of 80.
    const int widthCells = static_cast<int>((width + cellWidthPx - 1) / cellWidthPx);
    const int heightCells = static_cast<int>((height + cellHeightPx - 1) / cellHeightPx);
    return {(columns - widthCells) / 2, (rows - heightCells) / 2, static_cast<int>(width), static_cast<int>(height)};
}

PixelArea sixelPixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx, PictureLimit limit) {
    // A terminal of one row leaves zero rows here, which pixelArea answers with an empty area.
    return pixelArea(columns, rows - 1, cellWidthPx, cellHeightPx, limit);
}

Bitmap scaledPicture(const Bitmap& picture, int width, int height, bool mirror, bool flip, ContentRows placement) {
    if (width <= 0 || height <= 0) return Bitmap{};
    Bitmap out(width, height);
    if (picture.width <= 0 || picture.height <= 0) return out;

    // The output columns [first, last) that each source column lights: an
    // output pixel is set when any source pixel it covers is, so a row is
    // drawn from its set source pixels alone (a rolling display is mostly black).
    std::vector<std::pair<int, int>> lit(static_cast<std::size_t>(picture.width), {width, 0});
    // The output columns that show one source column are adjacent, so one range holds them.
    // Growing 2 columns to 6, source column 0 lights [0, 3), or [3, 6) when mirrored.
    for (int x = 0; x < width; ++x) {
        const auto [first, last] = coveredSpan(mirror ? width - 1 - x : x, width, picture.width);
        for (int sx = first; sx < last; ++sx) {
            auto& [from, to] = lit[static_cast<std::size_t>(sx)];
            from = std::min(from, x);
            to = std::max(to, x + 1);
        }
    }
    std::vector<std::uint8_t> merged(static_cast<std::size_t>(picture.bytesPerRow));
    // No real range is negative, so the first row never matches and never copies from before the
    // buffer.
    std::pair<int, int> previousRows{-1, -1};
    for (int y = 0; y < height; ++y) {
        const int scaledRow = flip ? height - 1 - y : y;
        std::pair<int, int> rows;
        if (placement.sourceRows <= 0) {
            rows = coveredSpan(scaledRow, height, picture.height);
        } else {
            const auto [first, last] = coveredRows(placement.topPx + scaledRow, height, placement.sourceRows);
            // Turns a content row into a source row: with scrolledRows 10 and firstRow 4, content
            // row 10 is source row 4. Rows beyond the source clamp to an empty range and come out
            // black.
            const std::int64_t shift = placement.firstRow - placement.scrolledRows;
            rows = {static_cast<int>(std::clamp<std::int64_t>(first + shift, 0, picture.height)),
                    static_cast<int>(std::clamp<std::int64_t>(last + shift, 0, picture.height))};
        }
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
        // With columns unchanged the merged bytes are already the output row, which needs equal
        // widths to have equal bytesPerRow.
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
                // Ranges of neighbouring source columns overlap when shrinking, so bits are added
                // with OR and a dark column never clears a lit one.
                for (int x = from; x < to; ++x) outRow[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return out;
}

}  // namespace host::terminal
