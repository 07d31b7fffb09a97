#pragma once

#include <cstdint>
#include <vector>

#include "host/terminal/cell_image.h"

namespace host::terminal {

// A picture of one bit per pixel, rows packed as the adapters pack them:
// pixel x in byte x / 8 of its row, bit 7 - x % 8; a set bit is foreground.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::uint8_t> bits;

    Bitmap() = default;
    Bitmap(int pixelWidth, int pixelHeight)
        : width(pixelWidth), height(pixelHeight), bytesPerRow((pixelWidth + 7) / 8),
          bits(static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(pixelHeight)) {}
    bool pixel(int x, int y) const { return (bits[offset(x, y)] & (0x80 >> (x % 8))) != 0; }
    void set(int x, int y) { bits[offset(x, y)] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); }
    std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow) + static_cast<std::size_t>(x / 8);
    }
};

// The part of the terminal the picture fills, in braille dots (two across
// and four down a cell, about square in a usual terminal font).
struct DotArea {
    int left;  // in cells
    int top;
    int widthDots;
    int heightDots;
};

// The picture is shown 4:3 as on a PC monitor, widened up to a fifth when
// the terminal has the room, since wider letters read better; centred.
DotArea brailleArea(int columns, int rows);

// The picture scaled into the terminal as braille dots: each dot is set when
// any pixel it covers is set, so that one-pixel strokes never vanish.
// mirror turns it left to right, flip upside down.
CellImage brailleImage(const Bitmap& picture, int columns, int rows, bool mirror, bool flip);

}  // namespace host::terminal
