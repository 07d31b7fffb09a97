/*
 * Plays a terminal's output onto a one-bit picture of its screen. apply() walks the bytes, picks
 * out the escape sequences it knows and hands them to the scroll, erase and sixel steps, which
 * change the pixels in place. The cursor is kept in cells counted from 0 and stays on the screen;
 * it decides where an image lands and which line is erased. Cursor, pixels and image count carry
 * over from one apply() to the next.
 */
#include "support/sixel_screen_model.h"

#include <sixel.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/bitmap_area.h"

namespace test {

namespace {

// There is at least one value, so the caller may read the first unasked. A part without digits
// counts as 0: "" gives {0} and ";7" gives {0, 7}.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> values;
    while (true) {
        const std::size_t end = text.find(';');
        int value = 0;
        const std::string_view part = text.substr(0, end);
        std::from_chars(part.data(), part.data() + part.size(), value);
        values.push_back(value);
        if (end == std::string_view::npos) return values;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

SixelScreenModel::SixelScreenModel(int columns, int rows, int cellWidthPx, int cellHeightPx)
    : columns_(columns), rows_(rows), cellWidthPx_(cellWidthPx), cellHeightPx_(cellHeightPx),
      pixels_(columns * cellWidthPx, rows * cellHeightPx) {}

host::Bitmap SixelScreenModel::area(int leftCell, int topCell, int widthPx, int heightPx) const {
    return bitmapArea(pixels_, leftCell * cellWidthPx_, topCell * cellHeightPx_, widthPx, heightPx);
}

void SixelScreenModel::scroll(int rows) {
    const auto rowBytes = static_cast<std::ptrdiff_t>(pixels_.bytesPerRow) * cellHeightPx_;
    // Capped at the whole screen, so scrolling 30 rows on a screen of 24 just clears it. With 80
    // bytes a pixel row and cells 16 high, two rows move 2560 bytes.
    const std::ptrdiff_t moved = std::min<std::ptrdiff_t>(std::abs(rows), rows_) * rowBytes;
    auto& bits = pixels_.bits;
    if (rows > 0) {
        std::copy(bits.begin() + moved, bits.end(), bits.begin());
        std::fill(bits.end() - moved, bits.end(), 0);
    } else {
        // Source and target overlap. Moving down has to copy from the end backwards, or bytes
        // would be overwritten before they are copied; moving up is right from the front.
        std::copy_backward(bits.begin(), bits.end() - moved, bits.end());
        std::fill(bits.begin(), bits.begin() + moved, 0);
    }
}

// Erases from up to but not including to; a range that is reversed or off the screen erases
// nothing.
void SixelScreenModel::eraseRows(int from, int to) {
    from = std::clamp(from, 0, rows_);
    to = std::clamp(to, from, rows_);
    const auto rowBytes = static_cast<std::ptrdiff_t>(pixels_.bytesPerRow) * cellHeightPx_;
    std::fill(pixels_.bits.begin() + from * rowBytes, pixels_.bits.begin() + to * rowBytes, 0);
}

// An image that cannot be decoded is not counted and leaves pixels and cursor alone. Afterwards
// the cursor goes down by the image's height in whole cells, rounded up: 100 pixels in cells of 16
// make 7 rows, stopping at the last row without scrolling.
void SixelScreenModel::drawSixel(std::string_view image) {
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0;
    int height = 0;
    int colours = 0;
    std::string copy(image);
    if (SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                                      &pixels, &width, &height, &palette, &colours, nullptr))) {
        return;
    }
    ++images_;
    const int left = cursorColumn_ * cellWidthPx_;
    const int top = cursorRow_ * cellHeightPx_;
    // What reaches past the right or bottom edge is cut off.
    for (int y = 0; y < height && top + y < pixels_.height; ++y) {
        for (int x = 0; x < width && left + x < pixels_.width; ++x) {
            const int index = pixels[static_cast<std::size_t>(y) * width + x];
            // Lit: the colour's red part (the host's palette is black and white).
            const bool lit = index < colours && palette[index * 4] > 0x80;
            const std::size_t at = pixels_.offset(left + x, top + y);
            // The leftmost pixel is a byte's highest bit: column 10 is 0x20 in the second byte.
            // Dark pixels clear their bit, so an image covers what was there.
            const auto bit = static_cast<std::uint8_t>(0x80 >> ((left + x) % 8));
            pixels_.bits[at] = lit ? (pixels_.bits[at] | bit) : (pixels_.bits[at] & ~bit);
        }
    }
    std::free(pixels);
    std::free(palette);
    // Below the image, as xterm leaves the cursor with sixel scrolling on.
    cursorRow_ = std::min(cursorRow_ + (height + cellHeightPx_ - 1) / cellHeightPx_, rows_ - 1);
}

// Nothing of an unfinished sequence is kept for the next call, so each sequence must arrive whole.
void SixelScreenModel::apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != '\x1b' || i + 1 >= bytes.size()) {
            ++i;
            continue;
        }
        if (bytes[i + 1] == 'P') {
            // The string runs to its terminator, ESC and backslash, or to the end of the bytes
            // when there is none.
            const std::size_t end = bytes.find("\x1b\\", i);
            const std::size_t stop = end == std::string_view::npos ? bytes.size() : end + 2;
            drawSixel(bytes.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (bytes[i + 1] != '[') {
            i += 2;
            continue;
        }
        std::size_t j = i + 2;
        while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '?') || bytes[j] == ' ')) ++j;
        if (j >= bytes.size()) break;
        const std::string_view parameters = bytes.substr(i + 2, j - i - 2);
        const char final = bytes[j];
        i = j + 1;
        // Private modes, such as hiding the cursor with ESC[?25l, change no pixels.
        if (!parameters.empty() && parameters[0] == '?') continue;
        const std::vector<int> values = numbers(parameters);
        const int first = values[0];
        switch (final) {
        case 'H':
            // Positions count from 1, and a missing or zero one means 1: ESC[3;10H gives row 2,
            // column 9.
            cursorRow_ = std::clamp(std::max(first, 1) - 1, 0, rows_ - 1);
            cursorColumn_ = std::clamp(std::max(values.size() > 1 ? values[1] : 1, 1) - 1, 0, columns_ - 1);
            break;
        case 'S': scroll(std::max(first, 1)); break;
        case 'T': scroll(-std::max(first, 1)); break;
        case 'K':
            if (first == 2) eraseRows(cursorRow_, cursorRow_ + 1);
            break;
        case 'J':
            if (first == 2) eraseRows(0, rows_);
            break;
        default: break;
        }
    }
}

}  // namespace test
