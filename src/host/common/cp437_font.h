#pragma once

#include <array>
#include <cstdint>

namespace host {

// The character generator of the text modes as a person sees them (the
// window, the browser's reading screen): every code page 437 code as 16 rows
// of 8 pixels, bit 7 the left pixel. Made by tools/cp437_font.
extern const std::array<std::array<std::uint8_t, 16>, 256> cp437Font;

// The character generator repeats the eighth column into the ninth for the
// line-drawing codes, so that their lines join across cells.
constexpr bool repeatsEighthColumn(std::uint8_t code) { return code >= 192 && code <= 223; }

}  // namespace host
