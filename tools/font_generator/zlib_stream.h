#pragma once

#include <cstdint>
#include <vector>

namespace fontgen {

// Wraps `raw` in a zlib stream for a PNG IDAT chunk. Built from
// zlib_stream_deflate.cpp when zlib is available (small files), otherwise
// from zlib_stream_stored.cpp (stored blocks, no library needed).
std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& raw);

}  // namespace fontgen
