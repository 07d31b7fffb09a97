#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/utf8.h"

// Code page 437: the character set of the PC's text modes.
namespace machine {

char32_t cp437ToUnicode(std::uint8_t code);
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

// Texts written in UTF-8 in the source, as the adapter's bytes.
std::string cp437FromUtf8(std::string_view utf8);
// The adapter's bytes as UTF-8 text, each byte its code page 437 character.
std::string utf8FromCp437(std::string_view cp437);

}  // namespace machine
