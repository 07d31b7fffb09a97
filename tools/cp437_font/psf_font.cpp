/*
 * Turns the bytes of a console font into glyph bitmaps and a map from characters to glyph numbers.
 * parsePsf tells the two formats apart by their leading bytes, checks the header, lets readGlyphs
 * copy the bitmaps and then walks the Unicode table that follows them. A table that ends early is
 * accepted, and the glyphs it did not reach stay without characters.
 */
#include "psf_font.h"

#include "machine/code_page_437.h"

namespace cp437_font {

namespace {

// Lowest byte first: 72 B5 4A 86 gives 0x864AB572. The caller makes sure four bytes are there.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

bool readGlyphs(PsfFont& font, const std::string& bytes, std::size_t start, std::size_t count, std::size_t size) {
    // Checked for all glyphs at once, before the first one is copied.
    if (start + count * size > bytes.size()) return false;
    for (std::size_t g = 0; g < count; ++g) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data() + start + g * size);
        font.glyphs.emplace_back(first, first + size);
    }
    return true;
}

}  // namespace

std::optional<PsfFont> parsePsf(const std::string& bytes, std::string& reason) {
    PsfFont font;
    if (bytes.size() >= 4 && static_cast<std::uint8_t>(bytes[0]) == 0x36 &&
        static_cast<std::uint8_t>(bytes[1]) == 0x04) {
        const auto mode = static_cast<std::uint8_t>(bytes[2]);
        font.height = static_cast<std::uint8_t>(bytes[3]);
        const std::size_t count = (mode & 1) ? 512 : 256;
        if (!(mode & 2)) {
            reason = "the font has no Unicode table";
            return std::nullopt;
        }
        if (!readGlyphs(font, bytes, 4, count, font.height)) {
            reason = "the font is cut short";
            return std::nullopt;
        }
        // UCS-2 entries per glyph, ended by FFFF; FFFE starts sequences, which are skipped.
        std::size_t at = 4 + count * font.height;
        std::size_t glyph = 0;
        bool inSequence = false;
        for (; glyph < count && at + 1 < bytes.size(); at += 2) {
            const auto unit = static_cast<char32_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
            if (unit == 0xFFFF) {
                ++glyph;
                inSequence = false;
            } else if (unit == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                // emplace keeps an existing entry, so the first glyph listed for a character wins.
                font.glyphOf.emplace(unit, glyph);
            }
        }
        return font;
    }
    if (bytes.size() >= 32 && le32(bytes, 0) == 0x864AB572) {
        const std::uint32_t headerSize = le32(bytes, 8);
        const std::uint32_t flags = le32(bytes, 12);
        const std::uint32_t count = le32(bytes, 16);
        const std::uint32_t glyphSize = le32(bytes, 20);
        font.height = static_cast<int>(le32(bytes, 24));
        const std::uint32_t width = le32(bytes, 28);
        // At 8 pixels wide a row is one byte, so the glyph size must equal the height.
        if (width != 8 || glyphSize != static_cast<std::uint32_t>(font.height) || !(flags & 1)) {
            reason = "the font is not 8 pixels wide with a Unicode table";
            return std::nullopt;
        }
        if (!readGlyphs(font, bytes, headerSize, count, glyphSize)) {
            reason = "the font is cut short";
            return std::nullopt;
        }
        // UTF-8 entries per glyph, ended by FF; FE starts sequences.
        std::size_t at = headerSize + static_cast<std::size_t>(count) * glyphSize;
        for (std::size_t glyph = 0; glyph < count && at < bytes.size(); ++glyph) {
            // FF and FE never occur in UTF-8 text, so a plain byte search finds the ends.
            const std::size_t end = bytes.find('\xFF', at);
            if (end == std::string::npos) break;
            std::string entry = bytes.substr(at, end - at);
            // Without an FE, find gives npos and the whole entry is kept.
            entry = entry.substr(0, entry.find('\xFE'));
            // An entry that does not decode adds no characters, but its glyph number is still used
            // up.
            if (const auto characters = machine::decodeUtf8(entry)) {
                for (const char32_t c : *characters) font.glyphOf.emplace(c, glyph);
            }
            at = end + 1;
        }
        return font;
    }
    reason = "not a PSF font";
    return std::nullopt;
}

}  // namespace cp437_font
