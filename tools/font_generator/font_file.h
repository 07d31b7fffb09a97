#pragma once

#include <optional>
#include <string>
#include <vector>

#include "font_table.h"

namespace fontgen {

inline constexpr unsigned char fontFileMark = 0xFD;
inline constexpr int fontHeaderSize = 7;
inline constexpr int fontDataSize = valueCount * 2;
inline constexpr int fontFileSize = fontHeaderSize + fontDataSize;

std::vector<unsigned char> encodeFontFile(const FontTable& table);

// Empty optional with a reason in `error` when the bytes are not a complete table.
std::optional<FontTable> decodeFontFile(const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace fontgen
