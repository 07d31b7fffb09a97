/*
 * Translates between UTF-8 bytes and code points, in three separate paths. The streaming decoder
 * keeps its state between bytes, while decodeUtf8 takes a whole text and gives up at the first
 * malformed sequence. Both rely on utf8Start for the lead byte's length, bits and second-byte
 * range.
 */
#include "machine/utf8.h"

namespace machine {

void Utf8Decoder::start(std::uint8_t byte) {
    const Utf8Start begun = utf8Start(byte);
    // Lengths 0 and 1 both leave nothing to wait for; subtracting from an unsigned 0 would wrap.
    needed_ = begun.length > 1 ? static_cast<int>(begun.length) - 1 : 0;
    code_ = begun.bits;
    lower_ = begun.lower;
    upper_ = begun.upper;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Start begun = utf8Start(static_cast<std::uint8_t>(text[i]));
        // The loop keeps i below the size, so the subtraction cannot wrap.
        if (begun.length == 0 || begun.length > text.size() - i) return std::nullopt;
        char32_t code = begun.bits;
        for (std::size_t k = 1; k < begun.length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            // Only the second byte has a special range: E0 80 fails because E0 needs at least A0.
            if (next < (k == 1 ? begun.lower : 0x80) || next > (k == 1 ? begun.upper : 0xBF)) return std::nullopt;
            // E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        characters.push_back(code);
        i += begun.length;
    }
    return characters;
}

}  // namespace machine
