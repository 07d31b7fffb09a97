#pragma once

#include <array>
#include <cstdint>

namespace host::sdl {

// The character generator of the window's text modes: every code page 437
// code as 16 rows of 8 pixels, bit 7 the left pixel. Made by tools/cp437_font.
extern const std::array<std::array<std::uint8_t, 16>, 256> cp437Font;

}  // namespace host::sdl
