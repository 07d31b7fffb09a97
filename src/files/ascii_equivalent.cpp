#include "files/ascii_equivalent.h"

#include <algorithm>
#include <array>

#include "files/latin_letters.h"

namespace files {

namespace {

struct Punctuation {
    char32_t code;
    std::string_view text;
};

// In code order, for the search.
constexpr std::array<Punctuation, 33> punctuation{{
    {0x00A0, " "},    // no-break space
    {0x00AB, "\""},   // left-pointing double angle quotation mark
    {0x00B4, "'"},    // acute accent, typed for an apostrophe
    {0x00BB, "\""},   // right-pointing double angle quotation mark
    {0x02BC, "'"},    // modifier letter apostrophe
    {0x1680, " "},    // ogham space mark
    {0x2000, " "},    // en quad ... hair space
    {0x2001, " "},    {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "},
    {0x2006, " "},    {0x2007, " "}, {0x2008, " "}, {0x2009, " "}, {0x200A, " "},
    {0x2010, "-"},    // hyphen ... horizontal bar
    {0x2011, "-"},    {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"},
    {0x2018, "'"},    // left and right single quotation marks, low-9 and reversed
    {0x2019, "'"},    {0x201A, "'"}, {0x201B, "'"},
    {0x201C, "\""},   // left and right double quotation marks, low-9 and reversed
    {0x201D, "\""},   {0x201E, "\""}, {0x201F, "\""},
    {0x2026, "..."},  // horizontal ellipsis
    {0x202F, " "},    // narrow no-break space
}};

constexpr std::array<Punctuation, 6> morePunctuation{{
    {0x2032, "'"},   // prime
    {0x2033, "\""},  // double prime
    {0x2039, "'"},   // single angle quotation marks
    {0x203A, "'"},
    {0x205F, " "},   // medium mathematical space
    {0x2212, "-"},   // minus sign
}};

template <std::size_t N>
std::string_view lookUp(const std::array<Punctuation, N>& table, char32_t code) {
    const auto it = std::lower_bound(table.begin(), table.end(), code,
                                     [](const Punctuation& entry, char32_t c) { return entry.code < c; });
    return it != table.end() && it->code == code ? it->text : std::string_view{};
}

}  // namespace

std::string_view asciiEquivalent(char32_t code) {
    static constexpr std::string_view printable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    if (code >= 32 && code <= 126) return printable.substr(code - 32, 1);
    if (code == 0x3000) return " ";  // ideographic space
    if (const std::string_view text = lookUp(punctuation, code); !text.empty()) return text;
    if (const std::string_view text = lookUp(morePunctuation, code); !text.empty()) return text;
    return plainLatinLetters(code);
}

}  // namespace files
