#include "files/ascii_equivalent.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

namespace files {

namespace {

struct Equivalent {
    char32_t code;
    std::string_view text;
};

// In code order, for the search; laid out by hand, a code and its text an
// entry, the runs of like codes a line.
// clang-format off
constexpr std::array<Equivalent, 80> table{{
    {0x00A0, " "},  // no-break space
    {0x00A2, "c"},  // cent sign
    {0x00A3, "GBP"},  // pound sign
    {0x00A5, "JPY"},  // yen sign
    {0x00AB, "\""},  // left-pointing double angle quotation mark
    {0x00B0, "deg"},  // degree sign
    {0x00B2, "2"},  // superscript two
    {0x00B3, "3"},  // superscript three
    {0x00B4, "'"},  // acute accent, typed for an apostrophe
    {0x00B5, "u"},  // micro sign
    {0x00B7, "-"},  // middle dot, a separator
    {0x00B9, "1"},  // superscript one
    {0x00BB, "\""},  // right-pointing double angle quotation mark
    {0x00BC, "1/4"},  // vulgar fractions
    {0x00BD, "1/2"}, {0x00BE, "3/4"},
    {0x02BC, "'"},  // modifier letter apostrophe
    {0x1680, " "},  // ogham space mark
    {0x2000, " "},  // en quad ... hair space
    {0x2001, " "}, {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "},
    {0x2006, " "}, {0x2007, " "}, {0x2008, " "}, {0x2009, " "}, {0x200A, " "},
    {0x2010, "-"},  // hyphen ... horizontal bar
    {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"},
    {0x2018, "'"},  // left and right single quotation marks, low-9 and reversed
    {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"},
    {0x201C, "\""},  // left and right double quotation marks, low-9 and reversed
    {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""},
    {0x2022, "-"},  // bullet
    {0x2026, "..."},  // horizontal ellipsis
    {0x202F, " "},  // narrow no-break space
    {0x2030, "o/oo"},  // per mille sign
    {0x2032, "'"},  // prime
    {0x2033, "\""},  // double prime
    {0x2039, "'"},  // single angle quotation marks
    {0x203A, "'"},
    {0x205F, " "},  // medium mathematical space
    {0x20A9, "KRW"},  // won sign
    {0x20AA, "ILS"},  // new sheqel sign
    {0x20AC, "EUR"},  // euro sign
    {0x20B4, "UAH"},  // hryvnia sign
    {0x20B9, "INR"},  // indian rupee sign
    {0x20BA, "TRY"},  // turkish lira sign
    {0x20BD, "RUB"},  // ruble sign
    {0x2103, "degC"},  // degree celsius
    {0x2109, "degF"},  // degree fahrenheit
    {0x2122, "TM"},  // trade mark sign
    {0x2153, "1/3"},  // vulgar fractions
    {0x2154, "2/3"}, {0x2155, "1/5"}, {0x2156, "2/5"}, {0x2157, "3/5"}, {0x2158, "4/5"},
    {0x2159, "1/6"}, {0x215A, "5/6"}, {0x215B, "1/8"}, {0x215C, "3/8"}, {0x215D, "5/8"},
    {0x215E, "7/8"},
    {0x2212, "-"},  // minus sign
    {0x221E, "inf"},  // infinity
    {0x2260, "!="},  // not equal to
    {0x2264, "<="},  // less-than or equal to
    {0x2265, ">="},  // greater-than or equal to
    {0x3000, " "},  // ideographic space
}};
// clang-format on

static_assert(std::is_sorted(table.begin(), table.end(),
                             [](const Equivalent& a, const Equivalent& b) { return a.code < b.code; }));

// A Latin letter as ICU's Latin-ASCII spells it, found once per letter.
std::string_view latinLetter(char32_t code) {
    thread_local std::unique_ptr<icu::Transliterator> latinAscii = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    thread_local std::unordered_map<char32_t, std::string> known;
    if (const auto it = known.find(code); it != known.end()) return it->second;
    std::string letters;
    if (latinAscii) {
        icu::UnicodeString text(static_cast<UChar32>(code));
        latinAscii->transliterate(text);
        text.toUTF8String(letters);
        const bool plain =
            !letters.empty() && std::all_of(letters.begin(), letters.end(), [](char c) { return c > ' ' && c <= '~'; });
        if (!plain) letters.clear();
    }
    return known.emplace(code, std::move(letters)).first->second;
}

bool isLatinLetter(char32_t code) {
    UErrorCode status = U_ZERO_ERROR;
    const auto c = static_cast<UChar32>(code);
    return u_isalpha(c) && uscript_getScript(c, &status) == USCRIPT_LATIN && U_SUCCESS(status);
}

}  // namespace

std::string_view tableEquivalent(char32_t code) {
    const auto it = std::lower_bound(table.begin(), table.end(), code,
                                     [](const Equivalent& entry, char32_t c) { return entry.code < c; });
    return it != table.end() && it->code == code ? it->text : std::string_view{};
}

std::string_view asciiEquivalent(char32_t code) {
    static constexpr std::string_view printable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    if (code >= 32 && code <= 126) return printable.substr(code - 32, 1);
    if (code < 0x80) return {};
    if (const std::string_view text = tableEquivalent(code); !text.empty()) return text;
    if (code <= 0x10FFFF && isLatinLetter(code)) return latinLetter(code);
    return {};
}

}  // namespace files
