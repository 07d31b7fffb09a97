#pragma once

#include <string_view>

namespace files {

// The plain letters of a Latin letter with accents or a ligature ("e" for
// é, "ss" for ß, "AE" for Æ); empty for any other character.
std::string_view plainLatinLetters(char32_t code);

}  // namespace files
