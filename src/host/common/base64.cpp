/*
 * Converts between bytes and base64 text by packing three bytes into a 24-bit group and reading it
 * as four 6-bit values, or the reverse. Both encoders share one routine and differ in alphabet and
 * padding; the decoder takes only the standard, padded form and returns nothing at the first
 * character that does not fit.
 */
#include "host/common/base64.h"

#include <array>

namespace host {

namespace {

constexpr std::string_view standardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view urlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Groups of three bytes as four characters; a last group of one or two
// bytes as two or three, padded with "=" to four when asked.
std::string encode(std::string_view bytes, std::string_view alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Missing bytes of a short last group count as zero, which keeps the bits of the
            // present ones at the top.
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        // A group of count bytes needs count + 1 characters: the single byte "M" (0x4D) makes the
        // group 0x4D0000, whose top values 19 and 16 give "TQ", then "==" when padded.
        for (std::size_t k = 0; k <= count; ++k) out += alphabet[(group >> (18 - 6 * k)) & 63];
        if (pad) out.append(3 - count, '=');
    }
    return out;
}

}  // namespace

std::string base64(std::string_view bytes) { return encode(bytes, standardAlphabet, true); }

std::string base64Url(std::string_view bytes) { return encode(bytes, urlAlphabet, false); }

std::optional<std::string> fromBase64(std::string_view text) {
    // Empty text passes this test and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::array<int, 256> value{};
    // -1 marks characters outside the alphabet. "=" is one of them, so an equals sign that is not
    // counted as padding below, as in "ab=c" or "x===", is refused.
    value.fill(-1);
    for (std::size_t k = 0; k < standardAlphabet.size(); ++k)
        value[static_cast<unsigned char>(standardAlphabet[k])] = static_cast<int>(k);
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding only at the very end: "xx==" or "xxx=".
        const bool last = i + 4 == text.size();
        const std::size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        unsigned group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int v = k < 4 - padding ? value[static_cast<unsigned char>(text[i + k])] : 0;
            if (v < 0) return std::nullopt;
            group = group << 6 | static_cast<unsigned>(v);
        }
        // Each padding character stands for one byte less, so "TQ==" yields one byte.
        for (std::size_t k = 0; k < 3 - padding; ++k) out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

}  // namespace host
