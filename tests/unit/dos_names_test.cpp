/*
 * Pins down, in tables of cases, how host file names and DOS 8.3 names relate. Each parameterised
 * test makes one call per row and compares the result, so a further rule needs just a further row.
 * The cases share no state and can run in any order. Between them they settle which host names are
 * shown unchanged, what short name stands in for the others, how a search pattern meets a name,
 * and how an overlong name is cut.
 */
#include <gtest/gtest.h>

#include "machine/dos/dos_names.h"

namespace {

using namespace machine::dos;

struct FitCase {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    const char* hostName;
    bool fits;
};

class Fits83 : public testing::TestWithParam<FitCase> {};

TEST_P(Fits83, DecidesWhetherAHostNameIsShownAsItIs) { EXPECT_EQ(fits83(GetParam().hostName), GetParam().fits); }

// A name fits with up to eight characters, or with one dot and one to three more after it.
// "A-B_C~1!.$$$" fills both fields exactly with allowed punctuation, while the last letter of
// "caf\xc3\xa9" takes two bytes: at five bytes the name is short enough, but bytes outside ASCII
// rule it out.
INSTANTIATE_TEST_SUITE_P(
    Names, Fits83,
    testing::Values(FitCase{"plain", "SPEECH.SRL", true}, FitCase{"lower_case_fits", "speech.srl", true},
                    FitCase{"no_extension", "TEMP", true}, FitCase{"eight_and_three", "ABCDEFGH.TXT", true},
                    FitCase{"nine_characters", "ABCDEFGHI", false}, FitCase{"four_in_extension", "A.TEXT", false},
                    FitCase{"two_dots", "A.B.C", false}, FitCase{"leading_dot", ".profile", false},
                    FitCase{"trailing_dot", "A.", false}, FitCase{"space", "MY FILE", false},
                    FitCase{"plus_forbidden", "C++.TXT", false}, FitCase{"punctuation_allowed", "A-B_C~1!.$$$", true},
                    FitCase{"utf8_bytes", "caf\xc3\xa9", false}, FitCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortCase {
    const char* name;
    const char* hostName;
    int number;
    const char* expected;
};

class ShortName : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortName, KeepsSixOfTheNameAndThreeOfTheExtension) {
    EXPECT_EQ(shortName(GetParam().hostName, GetParam().number), GetParam().expected);
}

// Stem, tilde and number together stay within eight characters: number 1 leaves six letters for
// SPEECH~1, number 12 leaves five for SPEEC~12. Forbidden characters turn into underscores, and a
// name with nothing but dots still gets a stem, "_".
INSTANTIATE_TEST_SUITE_P(Names, ShortName,
                         testing::Values(ShortCase{"long_name", "speech draft.txt", 1, "SPEECH~1.TXT"},
                                         ShortCase{"forbidden_replaced", "a+b c.txt", 2, "A_B_C~2.TXT"},
                                         ShortCase{"long_extension", "notes.markdown", 1, "NOTES~1.MAR"},
                                         ShortCase{"last_dot_starts_extension", "archive.tar.gz", 1, "ARCHIV~1.GZ"},
                                         ShortCase{"hidden_loses_its_dot", ".profile", 1, "PROFIL~1"},
                                         ShortCase{"two_digit_number_shortens", "speech draft.txt", 12, "SPEEC~12.TXT"},
                                         ShortCase{"nothing_left", "...", 1, "_~1"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PatternCase {
    const char* name;
    const char* pattern;
    const char* dosName;
    bool matches;
};

class Pattern : public testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, ComparesFieldByField) {
    EXPECT_EQ(matchesPattern(GetParam().pattern, GetParam().dosName), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Names, Pattern,
                         testing::Values(PatternCase{"star_dot_star_any", "*.*", "SPEECH.SRL", true},
                                         PatternCase{"star_dot_star_no_extension", "*.*", "TEMP", true},
                                         PatternCase{"star_dot_star_dots", "*.*", "..", true},
                                         PatternCase{"extension_match", "*.SRL", "SPEECH.SRL", true},
                                         PatternCase{"extension_lower_case_pattern", "*.srl", "SPEECH.SRL", true},
                                         PatternCase{"extension_differs", "*.SRL", "SPEECH.TXT", false},
                                         PatternCase{"extension_pattern_misses_dots", "*.SRL", ".", false},
                                         PatternCase{"question_marks", "SP??CH.*", "SPEECH.SRL", true},
                                         PatternCase{"question_covers_padding", "TEMP????", "TEMP", true},
                                         PatternCase{"exact_name", "SETUP.DAT", "SETUP.DAT", true},
                                         PatternCase{"star_alone_no_extension_only", "*", "SPEECH.SRL", false},
                                         PatternCase{"pattern_cut_to_eight", "ABCDEFGHXYZ.TXT", "ABCDEFGH.TXT", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypedDosName, CutsAndCapitalisesAsDosDoes) {
    // Overlong parts are simply cut, without the tilde and number of shortName: the eleven letters
    // of speechdraft become the eight of SPEECHDR.
    EXPECT_EQ(typedDosName("speechdraft.srl"), "SPEECHDR.SRL");
    EXPECT_EQ(typedDosName("notes.text"), "NOTES.TEX");
    EXPECT_EQ(typedDosName("temp."), "TEMP");
    EXPECT_EQ(typedDosName(".."), "..");
}

}  // namespace
