#pragma once

#include <cstdint>

namespace files {

// Decodes UTF-8 a byte at a time. A sequence that is not UTF-8 (a stray
// continuation byte, a byte that cannot start or continue a sequence, an
// overlong form, a surrogate, a code past U+10FFFF) is dropped; a byte that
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

private:
    void start(std::uint8_t byte);

    int needed_ = 0;  // continuation bytes still to come
    char32_t code_ = 0;
    std::uint8_t lower_ = 0x80;  // the range the next continuation byte must lie in
    std::uint8_t upper_ = 0xBF;
};

}  // namespace files
