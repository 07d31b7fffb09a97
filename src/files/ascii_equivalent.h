#pragma once

#include <string_view>

namespace files {

// What the stroke font can show of a character of a UTF-8 text: itself
// from " " to "~"; curly quotes as ' and ", dashes as -, the ellipsis as
// ..., every kind of space as a space, a few symbols as letters (tableEquivalent);
// Latin letters with accents as their base letters (ICU's Latin-ASCII).
// Empty when nothing stands for it (it is dropped).
std::string_view asciiEquivalent(char32_t code);

// The characters this program spells itself, before ICU's transliteration
// sees a text: the quotation marks, which ICU turns into other punctuation
// (« as <<, „ as ,,), and the symbols it leaves as they are (€ EUR, £ GBP,
// ° deg, ™ TM...). Empty for any other character.
std::string_view tableEquivalent(char32_t code);

}  // namespace files
