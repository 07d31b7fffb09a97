#pragma once

#include <string>
#include <string_view>

namespace files {

// A text of any script as the stroke font can show it: the program's own
// table first (quotation marks, symbols, fractions: tableEquivalent), then
// ICU's transforms Any-Latin (Cyrillic, Greek, Chinese... in Latin letters)
// and Latin-ASCII (letters without accents, dashes and the like as ASCII).
// Paragraph and line separators become line feeds. UTF-8 in and out; what
// no transform stands for (an emoji) stays as it is, for the import to drop.
std::string transliterateText(std::u16string_view text);
std::string transliterateUtf8(std::string_view text);

}  // namespace files
