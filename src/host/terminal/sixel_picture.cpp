#include "host/terminal/sixel_picture.h"

#include <algorithm>

#include "host/terminal/sixel_encoder.h"

namespace host::terminal {

namespace {

constexpr int sixelBandRows = 6;

bool rowDiffers(const Bitmap& a, const Bitmap& b, int y) {
    const auto offset = static_cast<std::ptrdiff_t>(y) * a.bytesPerRow;
    return !std::equal(a.bits.begin() + offset, a.bits.begin() + offset + a.bytesPerRow, b.bits.begin() + offset);
}

}  // namespace

std::string SixelPicture::update(const Bitmap& picture, int leftCell, int topCell, int cellHeightPx) {
    if (picture.width <= 0 || picture.height <= 0 || cellHeightPx <= 0) return {};
    const bool whole = shown_.width != picture.width || shown_.height != picture.height || leftCell != leftCell_ ||
                       topCell != topCell_;
    int first = 0;
    int last = picture.height;  // rows [first, last) changed
    if (!whole) {
        while (first < picture.height && !rowDiffers(shown_, picture, first)) ++first;
        if (first == picture.height) return {};
        while (last > first && !rowDiffers(shown_, picture, last - 1)) --last;
    }
    // From the top of the first changed cell row, in whole sixel bands where
    // the picture allows, since a terminal may paint a band's six rows in
    // full; a cell row too near the bottom for a band starts higher up.
    int cellRow = first / cellHeightPx;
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
    shown_ = picture;
    leftCell_ = leftCell;
    topCell_ = topCell;
    return "\x1b[" + std::to_string(topCell + cellRow + 1) + ";" + std::to_string(leftCell + 1) + "H" + image;
}

}  // namespace host::terminal
