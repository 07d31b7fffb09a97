#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace host {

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
    std::span<const std::uint8_t> row(int y) const {
        return std::span(bits).subspan(offset(0, y), static_cast<std::size_t>(bytesPerRow));
    }
    bool operator==(const Bitmap&) const = default;
};

}  // namespace host
