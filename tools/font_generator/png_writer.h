#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// 8-bit greyscale picture, one byte a pixel, rows top to bottom.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const std::vector<std::uint8_t>& data);

// Greyscale PNG; see zlib_stream.h for how the pixel data are packed.
std::vector<std::uint8_t> encodePng(const GreyImage& image);

}  // namespace fontgen
