#include "files/utf8_decoder.h"

namespace files {

void Utf8Decoder::start(std::uint8_t byte) {
    lower_ = 0x80;
    upper_ = 0xBF;
    // The well-formed sequences of the Unicode standard (table 3-7): the
    // second byte's range depends on the first.
    if (byte >= 0xC2 && byte <= 0xDF) {
        needed_ = 1;
        code_ = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        needed_ = 2;
        code_ = byte & 0x0Fu;
        if (byte == 0xE0) lower_ = 0xA0;
        if (byte == 0xED) upper_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        needed_ = 3;
        code_ = byte & 0x07u;
        if (byte == 0xF0) lower_ = 0x90;
        if (byte == 0xF4) upper_ = 0x8F;
    } else {
        needed_ = 0;
    }
}

}  // namespace files
