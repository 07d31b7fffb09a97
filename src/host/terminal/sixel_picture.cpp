#include "host/terminal/sixel_picture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/terminal/sixel_encoder.h"

namespace host::terminal {

namespace {

constexpr int sixelBandRows = 6;

bool rowDiffers(const Bitmap& a, const Bitmap& b, int y) {
    const auto offset = static_cast<std::ptrdiff_t>(y) * a.bytesPerRow;
    return !std::equal(a.bits.begin() + offset, a.bits.begin() + offset + a.bytesPerRow, b.bits.begin() + offset);
}

std::string cursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// The image of the picture's rows from the top of cell row cellRow to last,
// in whole sixel bands where the picture allows, since a terminal may paint
// a band's six rows in full; a cell row too near the bottom for a band
// starts higher up. Empty when the encoder fails.
std::string stripImage(const Bitmap& picture, int cellRow, int last, int cellHeightPx, int leftCell, int topCell) {
    int top = 0;
    int height = 0;
    for (;; --cellRow) {
        top = cellRow * cellHeightPx;
        const int bands = (std::max(last - top, sixelBandRows) + sixelBandRows - 1) / sixelBandRows;
        height = std::min(bands * sixelBandRows, picture.height - top);
        if (height >= sixelBandRows || cellRow == 0) break;
    }
    if (height < sixelBandRows) return {};
    Bitmap strip(picture.width, height);
    const auto from = picture.bits.begin() + static_cast<std::ptrdiff_t>(top) * picture.bytesPerRow;
    std::copy(from, from + static_cast<std::ptrdiff_t>(height) * picture.bytesPerRow, strip.bits.begin());
    const std::string image = encodeSixel(strip);
    if (image.empty()) return {};
    return cursorTo(topCell + cellRow, leftCell) + image;
}

}  // namespace

std::string SixelPicture::update(const Bitmap& picture, int leftCell, int topCell, int cellHeightPx) {
    if (picture.width <= 0 || picture.height <= 0 || cellHeightPx <= 0) return {};
    const bool whole = shown_.width != picture.width || shown_.height != picture.height || leftCell != leftCell_ ||
                       topCell != topCell_ || cellHeightPx != cellHeightPx_;
    // The runs of cell rows with a changed row: [first, last) rows, from the
    // first changed row to the last of each run.
    struct Run {
        int cellRow;
        int last;
    };
    std::vector<Run> runs;
    if (whole) {
        runs.push_back({0, picture.height});
    } else {
        for (int y = 0; y < picture.height; ++y) {
            if (!rowDiffers(shown_, picture, y)) continue;
            const int cellRow = y / cellHeightPx;
            if (!runs.empty() && cellRow <= (runs.back().last - 1) / cellHeightPx + 1) {
                runs.back().last = y + 1;
            } else {
                runs.push_back({cellRow, y + 1});
            }
        }
        if (runs.empty()) return {};
    }
    std::string out;
    for (const Run& run : runs) {
        const std::string image = stripImage(picture, run.cellRow, run.last, cellHeightPx, leftCell, topCell);
        if (image.empty()) return {};
        out += image;
    }
    shown_ = picture;
    leftCell_ = leftCell;
    topCell_ = topCell;
    cellHeightPx_ = cellHeightPx;
    return out;
}

std::string SixelPicture::scroll(int cells, int screenRows) {
    if (cells == 0 || shown_.height <= 0 || cellHeightPx_ <= 0) return {};
    const int pictureCells = (shown_.height + cellHeightPx_ - 1) / cellHeightPx_;
    if (std::abs(cells) >= pictureCells) return {};
    const int movedPx = std::abs(cells) * cellHeightPx_;
    const auto bytes = static_cast<std::ptrdiff_t>(shown_.bytesPerRow);
    // The lines that come in take the background of the pen: black, as
    // the picture's own.
    std::string out = "\x1b[0;37;40m";
    int eraseFrom = 0;
    int eraseTo = 0;  // the screen rows the picture moved out to
    if (cells > 0) {
        out += "\x1b[" + std::to_string(cells) + "S";
        eraseFrom = topCell_ - cells;
        eraseTo = topCell_;
        std::copy(shown_.bits.begin() + movedPx * bytes, shown_.bits.end(), shown_.bits.begin());
        std::fill(shown_.bits.end() - movedPx * bytes, shown_.bits.end(), 0);
    } else {
        out += "\x1b[" + std::to_string(-cells) + "T";
        std::copy_backward(shown_.bits.begin(), shown_.bits.end() - movedPx * bytes, shown_.bits.end());
        std::fill(shown_.bits.begin(), shown_.bits.begin() + movedPx * bytes, 0);
        // A last cell row that is the picture's only in part takes in what
        // moved down out of it: it goes with the rows below.
        const bool partial = shown_.height % cellHeightPx_ != 0;
        const int kept = partial ? pictureCells - 1 : pictureCells;
        eraseFrom = topCell_ + kept;
        eraseTo = topCell_ + pictureCells - cells;
        std::fill(shown_.bits.begin() + static_cast<std::ptrdiff_t>(kept) * cellHeightPx_ * bytes, shown_.bits.end(),
                  0);
    }
    for (int row = std::max(eraseFrom, 0); row < std::min(eraseTo, screenRows); ++row) {
        out += cursorTo(row, 0) + "\x1b[2K";
    }
    out += "\x1b[0m";
    return out;
}

}  // namespace host::terminal
