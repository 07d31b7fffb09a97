/*
 * Scales a one-bit picture into terminal cells of 2 x 4 braille dots. brailleArea fixes the
 * centred rectangle of dots; brailleImage maps each dot back to the source pixels it covers and
 * sets it when one of them is set. Column spans are worked out once, while source rows are merged
 * anew for each dot row.
 */
#include "host/terminal/braille_image.h"

#include <algorithm>

namespace host::terminal {

namespace {

// The bit of U+2800 + n for the dot at (x, y) of a cell's 2 x 4 dots.
constexpr std::uint8_t brailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Source pixels [first, last) that dot `dot` of `dots` covers.
std::pair<int, int> coveredSpan(int dot, int dots, int pixels) {
    const int first = static_cast<int>(static_cast<long long>(dot) * pixels / dots);
    int last = static_cast<int>(static_cast<long long>(dot + 1) * pixels / dots);
    // With more dots than pixels a span could be empty, so it is at least one pixel: dot 0 of 8
    // over 4 pixels gives [0, 1).
    return {first, std::max(last, first + 1)};
}

}  // namespace

DotArea brailleArea(int columns, int rows) {
    const int maxWidth = columns * 2;
    const int maxHeight = rows * 4;
    int height = maxHeight;
    int width = height * 4 / 3;
    if (width > maxWidth) {
        width = maxWidth;
        height = width * 3 / 4;
    } else {
        // In 80 x 25 cells the height is 100 dots and the 4:3 width 133; a fifth more is 159,
        // rounded up to the even 160.
        width = std::min(maxWidth, (width * 6 / 5 + 1) / 2 * 2);  // whole cells
    }
    // Rounded up, so that a partly filled cell counts when the picture is centred.
    const int widthCells = (width + 1) / 2;
    const int heightCells = (height + 3) / 4;
    return {(columns - widthCells) / 2, (rows - heightCells) / 2, width, height};
}

CellImage brailleImage(const Bitmap& picture, int columns, int rows, bool mirror, bool flip) {
    CellImage image(columns, rows);
    if (picture.width <= 0 || picture.height <= 0 || columns <= 0 || rows <= 0) return image;
    const DotArea area = brailleArea(columns, rows);
    if (area.widthDots <= 0 || area.heightDots <= 0) return image;

    // For each dot column, the pixel columns it covers, as byte masks.
    struct ColumnSpan {
        int first;
        int last;
    };
    std::vector<ColumnSpan> spans(static_cast<std::size_t>(area.widthDots));
    for (int dx = 0; dx < area.widthDots; ++dx) {
        const int sourceDot = mirror ? area.widthDots - 1 - dx : dx;
        const auto [first, last] = coveredSpan(sourceDot, area.widthDots, picture.width);
        spans[static_cast<std::size_t>(dx)] = {first, std::min(last, picture.width)};
    }

    std::vector<std::uint8_t> merged(static_cast<std::size_t>(picture.bytesPerRow));
    for (int dy = 0; dy < area.heightDots; ++dy) {
        const int sourceDot = flip ? area.heightDots - 1 - dy : dy;
        const auto [firstRow, lastRow] = coveredSpan(sourceDot, area.heightDots, picture.height);
        // OR the covered rows together, then ask each dot column of the merged row.
        std::fill(merged.begin(), merged.end(), 0);
        for (int y = firstRow; y < std::min(lastRow, picture.height); ++y) {
            const std::uint8_t* row = &picture.bits[picture.offset(0, y)];
            for (int b = 0; b < picture.bytesPerRow; ++b) merged[static_cast<std::size_t>(b)] |= row[b];
        }
        const int cellRow = area.top + dy / 4;
        if (cellRow >= rows) break;
        for (int dx = 0; dx < area.widthDots; ++dx) {
            const ColumnSpan span = spans[static_cast<std::size_t>(dx)];
            bool set = false;
            for (int x = span.first; x < span.last && !set; ++x) {
                // The highest bit is the leftmost pixel: x = 10 tests 0x20 of byte 1.
                set = (merged[static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
            }
            if (!set) continue;
            const int cellColumn = area.left + dx / 2;
            if (cellColumn >= columns) continue;
            TerminalCell& cell = image.at(cellRow, cellColumn);
            // A cell still blank holds a space, not a braille glyph, so it starts from no dots.
            // Dots at its top left and bottom right give 0x01 | 0x80, glyph U+2881.
            const char32_t bits = (cell.glyph == U' ' ? 0 : cell.glyph - 0x2800) | brailleBit[dy % 4][dx % 2];
            cell.glyph = 0x2800 + bits;
        }
    }
    for (TerminalCell& cell : image.cells) cell.foreground = 15;
    return image;
}

}  // namespace host::terminal
