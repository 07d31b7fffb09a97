/*
 * Checks how text outside ASCII is turned into ASCII, for whole UTF-8 strings and for single
 * characters. A table covers whole strings, where neighbouring characters can matter. A sweep then
 * uses ICU's own data to pick out the accented Latin letters and checks that each one's equivalent
 * starts with its base letter.
 */
#include <gtest/gtest.h>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <ostream>
#include <string>

#include "files/ascii_equivalent.h"
#include "files/transliteration.h"

namespace {

struct TransliterationCase {
    const char* name;
    std::string text;
    std::string shown;
};

// GoogleTest finds this by argument lookup and prints the case's name on failure in place of the
// object's raw bytes.
void PrintTo(const TransliterationCase& c, std::ostream* out) { *out << c.name; }

class Transliteration : public testing::TestWithParam<TransliterationCase> {};

TEST_P(Transliteration, ShowsWhatTheFontCanDraw) {
    EXPECT_EQ(files::transliterateUtf8(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Transliteration,
    testing::Values(
        TransliterationCase{"ascii_as_it_is", "Plain text, \x01 and all.", "Plain text, \x01 and all."},
        TransliterationCase{"typography", "It\u2019s a caf\u00E9 \u2014 \u201Cquoted\u201D\u2026",
                            "It's a cafe - \"quoted\"..."},
        TransliterationCase{"quotation_marks_stay_quotation_marks",
                            "\u00ABoui\u00BB \u201Eja\u201C \u2039x\u203A \u201Aa\u2018", "\"oui\" \"ja\" 'x' 'a'"},
        TransliterationCase{"symbols_in_words", "\u20AC5 or \u00A34, \u00BD price at 50 \u00B0C",
                            "EUR5 or GBP4, 1/2 price at 50 degC"},
        TransliterationCase{"a_fraction_after_a_number", "1\u00BD cups, 2\u2153 more", "1 1/2 cups, 2 1/3 more"},
        TransliterationCase{"cyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", "Privet, mir"},
        TransliterationCase{"greek", "\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1", "Kalemera"},
        TransliterationCase{"chinese", "\u4E2D\u6587", "zhong wen"},
        TransliterationCase{"decomposed_accents", "cafe\u0301 n\u0303", "cafe n"},
        TransliterationCase{"letters_ICU_spells", "Stra\u00DFe \u00C6sir \u0141\u00F3d\u017A \u00DEorn",
                            "Strasse AEsir Lodz THorn"},
        TransliterationCase{"line_separators", "one\u2028two\u2029three", "one\ntwo\nthree"},
        // What nothing stands for is left for the import to drop.
        TransliterationCase{"emoji_left", "ok \U0001F600", "ok \U0001F600"}),
    [](const auto& info) { return std::string(info.param.name); });

// The table of Latin letters this program once had, made from the Unicode
// decompositions, is ICU's now: every Latin letter that decomposes into an
// ASCII letter and marks still shows as that letter.
TEST(Transliteration, EveryLatinLetterWithMarksShowsItsBaseLetter) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted.
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    int letters = 0;
    for (UChar32 c = 0xC0; c <= 0x2B4F; ++c) {
        if (!u_isalpha(c) || uscript_getScript(c, &status) != USCRIPT_LATIN) continue;
        icu::UnicodeString decomposed;
        nfd->normalize(icu::UnicodeString(c), decomposed, status);
        const UChar32 base = decomposed.char32At(0);
        // Keeps letters that split into an ASCII letter and at least one mark: U+00E9 becomes "e"
        // and U+0301 and counts, while U+00F8 has no decomposition, stays at length 1 and is
        // skipped.
        if (decomposed.length() < 2 || base > 0x7F || !u_isalpha(base)) continue;
        ++letters;
        const std::string_view shown = files::asciiEquivalent(static_cast<char32_t>(c));
        // Has to stop the test here, as front() on an empty view is undefined.
        ASSERT_FALSE(shown.empty()) << std::hex << c;
        EXPECT_EQ(shown.front(), static_cast<char>(base)) << std::hex << c;
    }
    // Guards the sweep itself: if the filters let nothing through, the loop would pass without
    // checking a letter.
    EXPECT_GT(letters, 450);
}

}  // namespace
