/*
 * Packs three input bytes at a time into 24 bits and emits them as four 6-bit alphabet indexes,
 * then pads a tail of one or two bytes.
 */
#include "host/terminal/base64.h"

namespace host::terminal {

std::string base64(std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts stop a byte of 0x80 or more from sign-extending where char is signed, which
        // would index outside the alphabet.
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[group >> 18];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }
    if (i < bytes.size()) {
        // A lone 0x4D becomes 0x4D0000, giving indexes 19 and 16, so "TQ==".
        const bool two = i + 2 == bytes.size();
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        out += alphabet[group >> 18];
        out += alphabet[(group >> 12) & 63];
        out += two ? alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace host::terminal
