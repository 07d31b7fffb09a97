#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The character encoding of a plain text file, found from its bytes, and
// the decoding of those bytes into UTF-16.
namespace documents {

struct TextEncoding {
    // The ICU converter's name: "UTF-8", "UTF-16LE", "windows-1252",
    // "windows-1251"...; empty for text that is ASCII throughout.
    std::string name;
    std::size_t byteOrderMarkLength = 0;  // bytes of a BOM at the start, skipped when decoding
    bool ascii() const { return name.empty(); }
};

// The BOM's encoding (UTF-8, UTF-16LE/BE, UTF-32LE/BE); else ASCII when no
// byte is above 7Fh; else UTF-8 when the bytes are well-formed UTF-8 (a
// sequence cut off at the end counts as well-formed when the bytes are only
// the start of the file); else a legacy encoding ICU's detector is sure of
// (Cyrillic, Greek, CJK...); else Windows-1252, the usual 8-bit text.
TextEncoding detectTextEncoding(std::span<const std::uint8_t> bytes, bool wholeFile);

// Whether the bytes are well-formed UTF-8; allowCutEnd accepts a sequence
// that the end of the bytes breaks off.
bool isWellFormedUtf8(std::span<const std::uint8_t> bytes, bool allowCutEnd);

// The encoding a BOM at the start names, if any.
TextEncoding byteOrderMarkEncoding(std::span<const std::uint8_t> bytes);

// A whole text in its encoding as UTF-8 (ASCII and UTF-8 are taken as they
// stand, the rest decoded as TextDecoder decodes it).
std::string textAsUtf8(std::span<const std::uint8_t> bytes, const TextEncoding& encoding);
std::string utf8Of(std::u16string_view text);
void appendUtf8(std::string& out, char32_t character);

// Decodes bytes of one encoding into UTF-16, piece by piece. Bytes that are
// not text in the encoding (a malformed sequence, a lone surrogate, an odd
// last byte of UTF-16) are left out.
class TextDecoder {
public:
    explicit TextDecoder(const TextEncoding& encoding);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Appends the characters the bytes complete; last ends the text, so
    // that a sequence left open is dropped.
    void decode(std::span<const std::uint8_t> bytes, bool last, std::u16string& out);

private:
    struct Converter;
    std::unique_ptr<Converter> converter_;
    std::size_t toSkip_;  // BOM bytes still to skip
};

}  // namespace documents
