#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cp437_font {

// A console font of 8-pixel-wide glyphs with its Unicode table.
struct PsfFont {
    int height = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;  // one byte per row, bit 7 the left pixel
    std::map<char32_t, std::size_t> glyphOf;        // the first glyph listed for a character
};

// Reads PSF 1 or PSF 2 bytes; nullopt with a reason when they are not a
// font of 8-pixel-wide glyphs with a Unicode table.
std::optional<PsfFont> parsePsf(const std::string& bytes, std::string& reason);

}  // namespace cp437_font
