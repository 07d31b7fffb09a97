/*
 * Builds a zlib stream without compressing: a two-byte header, the data cut into stored blocks,
 * then a checksum of the raw bytes.
 */
#include <algorithm>

#include "png_writer.h"
#include "zlib_stream.h"

namespace fontgen {

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& raw) {
  // A stored block's length field has 16 bits, so 70000 bytes become blocks of 65535 and 4465.
  constexpr std::size_t maxBlock = 65535;
  std::vector<std::uint8_t> out{0x78, 0x01};  // deflate, 32K window, no dictionary
  std::size_t at = 0;
  // Testing at the end gives empty input its one final block, which deflate requires.
  do {
    const std::size_t size = std::min(maxBlock, raw.size() - at);
    const bool last = at + size == raw.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 = stored
    out.push_back(static_cast<std::uint8_t>(size & 0xFF));
    out.push_back(static_cast<std::uint8_t>(size >> 8));
    out.push_back(static_cast<std::uint8_t>(~size & 0xFF));
    out.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < raw.size());
  const std::uint32_t checksum = adler32(raw);
  // The checksum goes out high byte first, unlike the block lengths.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(checksum >> shift));
  return out;
}

}  // namespace fontgen
