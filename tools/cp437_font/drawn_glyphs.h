#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace cp437_font {

using Glyph = std::array<std::uint8_t, 16>;  // 8 × 16, bit 7 the left pixel

// Glyphs drawn here rather than taken from the console font: the regular
// patterns (shades and half blocks), which must be exact, and the pictures
// that console fonts leave out.
std::optional<Glyph> drawnGlyph(std::uint8_t code);

}  // namespace cp437_font
