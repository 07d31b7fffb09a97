#pragma once

#include <string_view>

namespace files {

// What the stroke font can show of a character of a UTF-8 text: itself
// from " " to "~"; curly quotes as ' and ", dashes as -, the ellipsis as
// ..., every kind of space as a space, Latin letters with accents as their
// base letters. Empty when nothing stands for it (it is dropped).
std::string_view asciiEquivalent(char32_t code);

}  // namespace files
