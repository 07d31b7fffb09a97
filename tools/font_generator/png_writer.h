#pragma once

#include <cstdint>
#include <vector>

namespace fontgen {

// 8-bit greyscale picture, one byte a pixel, rows top to bottom.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The picture as a greyscale PNG file's bytes (libpng does the encoding).
std::vector<std::uint8_t> encodePng(const GreyImage& image);

}  // namespace fontgen
