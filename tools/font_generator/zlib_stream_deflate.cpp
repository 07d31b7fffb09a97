/*
 * Compresses the bytes with zlib in one call, at the highest compression level.
 */
#include <stdexcept>

#include <zlib.h>

#include "zlib_stream.h"

namespace fontgen {

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& raw) {
  // compressBound gives the worst-case size, so the buffer cannot prove too small; compress2 then
  // replaces size with the length used.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib compression failed");
  }
  out.resize(size);
  return out;
}

}  // namespace fontgen
