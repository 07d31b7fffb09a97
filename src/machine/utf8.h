#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 as the Unicode standard defines it (its table 3-7 of well-formed
// sequences): an overlong form, a surrogate, a code past U+10FFFF, a stray
// continuation byte or a sequence cut short is not UTF-8.
namespace machine {

// Decodes UTF-8 a byte at a time. What is not UTF-8 is dropped; a byte that
// breaks off a sequence starts afresh. ASCII bytes pass as themselves.
class Utf8Decoder {
public:
    // Calls emit with each character that the byte completes.
    template <typename Emit>
    void feed(std::uint8_t byte, Emit emit) {
        if (needed_ > 0) {
            if (byte >= lower_ && byte <= upper_) {
                code_ = (code_ << 6) | (byte & 0x3Fu);
                lower_ = 0x80;
                upper_ = 0xBF;
                if (--needed_ == 0) emit(code_);
                return;
            }
            needed_ = 0;
        }
        start(byte);
        if (needed_ == 0 && byte < 0x80) emit(static_cast<char32_t>(byte));
    }
    // A sequence has begun and not ended.
    bool midSequence() const { return needed_ > 0; }

private:
    void start(std::uint8_t byte);

    int needed_ = 0;  // continuation bytes still to come
    char32_t code_ = 0;
    std::uint8_t lower_ = 0x80;  // the range the next continuation byte must lie in
    std::uint8_t upper_ = 0xBF;
};

// What a lead byte begins: how many bytes the sequence takes (1 for ASCII,
// 0 for a byte that begins none), the range its second byte must lie in,
// and the bits of the code the lead carries.
struct Utf8Start {
    std::size_t length = 0;
    std::uint8_t lower = 0x80;
    std::uint8_t upper = 0xBF;
    char32_t bits = 0;
};
constexpr Utf8Start utf8Start(std::uint8_t lead) {
    if (lead < 0x80) return {1, 0x80, 0xBF, lead};
    // Table 3-7: the second byte's range depends on the first.
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF, lead & 0x1Fu};
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, static_cast<std::uint8_t>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<std::uint8_t>(lead == 0xED ? 0x9F : 0xBF), lead & 0x0Fu};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, static_cast<std::uint8_t>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<std::uint8_t>(lead == 0xF4 ? 0x8F : 0xBF), lead & 0x07u};
    }
    return {};
}

// The characters of text, or nullopt when any of it is not UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t character);

}  // namespace machine
