/*
 * Converts a FontTable to and from its file form: a mark byte, two unused words, the data length,
 * then the values as 16-bit words in table order. Encoding and decoding must keep to the same
 * layout. Decoding checks size, mark and length before it reads a value.
 */
#include "font_file.h"

namespace fontgen {

namespace {

// Low byte first: 0x1234 is written as 34 12.
void putWord(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

unsigned wordAt(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

}  // namespace

std::vector<unsigned char> encodeFontFile(const FontTable& table) {
    std::vector<unsigned char> out;
    out.reserve(fontFileSize);
    out.push_back(fontFileMark);
    putWord(out, 0);  // load segment, unused by the reader
    putWord(out, 0);  // load offset, unused by the reader
    putWord(out, fontDataSize);
    for (std::int16_t value : table.values) putWord(out, static_cast<std::uint16_t>(value));
    return out;
}

std::optional<FontTable> decodeFontFile(const std::vector<unsigned char>& bytes, std::string& error) {
    // The exact size keeps every read below within the bytes.
    if (bytes.size() != static_cast<std::size_t>(fontFileSize)) {
        error = "file is " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(fontFileSize);
        return std::nullopt;
    }
    if (bytes[0] != fontFileMark) {
        error = "first byte is not 0xFD";
        return std::nullopt;
    }
    // The length follows the mark and two words, at 1 + 2 + 2 = 5.
    if (wordAt(bytes, 5) != static_cast<unsigned>(fontDataSize)) {
        error = "data length field is " + std::to_string(wordAt(bytes, 5));
        return std::nullopt;
    }
    FontTable table;
    for (int i = 0; i < valueCount; ++i) {
        table.values[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(wordAt(bytes, fontHeaderSize + 2 * i)));
    }
    return table;
}

}  // namespace fontgen
