/*
 * Checks the text side of speech: single tokens become lower-case spoken words, rows of text
 * become a list of words with a row and an end position, and a dictionary is cut down to the words
 * asked for. Token cases run from one table, while the row and dictionary tests build their input
 * inline. No state is shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "voice/pronunciations.h"
#include "voice/script_words.h"
#include "voice/word_spelling.h"

namespace {

// Puts a space before a word only once the text holds something, so an empty list gives an empty
// string, which is what the case of bare apostrophes expects.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

struct SpellingCase {
    const char* name;
    const char* token;
    const char* spoken;
};

class WordSpelling : public testing::TestWithParam<SpellingCase> {};

TEST_P(WordSpelling, SaysTheTokenAsWords) {
    EXPECT_EQ(joined(voice::spokenWords(GetParam().token)), GetParam().spoken) << GetParam().token;
}

// Four digits can read as a year or as a plain number: 1998 splits into 19 and 98, 1905 needs an
// "oh", but 1900 and 2005 are read as plain numbers. The name becomes part of the test's name, so
// it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tokens, WordSpelling,
    testing::Values(
        SpellingCase{"word_in_lower_case", "River", "river"}, SpellingCase{"apostrophe_inside_kept", "Don't", "don't"},
        SpellingCase{"quotes_around_dropped", "'quoted'", "quoted"}, SpellingCase{"only_apostrophes", "''", ""},
        SpellingCase{"ampersand", "&", "and"}, SpellingCase{"zero", "0", "zero"},
        SpellingCase{"teen", "13", "thirteen"}, SpellingCase{"tens_and_units", "42", "forty two"},
        SpellingCase{"hundreds", "400", "four hundred"},
        SpellingCase{"thousands", "12500", "twelve thousand five hundred"},
        SpellingCase{"grouped_by_commas", "1,000,000", "one million"},
        SpellingCase{"year", "1998", "nineteen ninety eight"}, SpellingCase{"year_with_oh", "1905", "nineteen oh five"},
        SpellingCase{"year_this_century", "2024", "twenty twenty four"},
        SpellingCase{"two_thousand_and_a_few", "2005", "two thousand five"},
        SpellingCase{"round_hundred_not_a_year", "1900", "one thousand nine hundred"},
        SpellingCase{"decimal", "3.5", "three point five"}, SpellingCase{"time_of_day", "10:30", "ten thirty"},
        SpellingCase{"time_with_oh", "9:05", "nine oh five"}, SpellingCase{"on_the_hour", "9:00", "nine o'clock"},
        SpellingCase{"ordinal_first", "1st", "first"}, SpellingCase{"ordinal_twenty_second", "22nd", "twenty second"},
        SpellingCase{"ordinal_twelfth", "12th", "twelfth"}, SpellingCase{"ordinal_twentieth", "20th", "twentieth"},
        SpellingCase{"decade", "1960s", "nineteen sixties"}, SpellingCase{"percent", "40%", "forty percent"},
        SpellingCase{"leading_zero_digit_by_digit", "007", "zero zero seven"},
        SpellingCase{"long_number_digit_by_digit", "1234567890123456",
                     "one two three four five six seven "
                     "eight nine zero one two three four five six"},
        SpellingCase{"commas_that_group_nothing", "1,2", "one two"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptWords, PlacesEachSpokenWordOnItsRowAtTheEndOfItsText) {
    const std::vector<std::string_view> rows{"Hello, world!                   ", "                                ",
                                             "In 1998 we met.                 "};
    // The 11 is the row number of the first string, so the third string's words land on row 13.
    const auto words = voice::scriptWords(rows, 11);
    // Stops the test on a wrong count, since the loop below would otherwise index past the eight
    // expected texts.
    ASSERT_EQ(words.size(), 8u);
    const std::vector<std::string> texts{"hello", "world", "in", "nineteen", "ninety", "eight", "we", "met"};
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i].text, texts[i]) << i;
    EXPECT_EQ(words[0].row, 11);
    // The divisor is the 13 columns of text without the padding, and "hello" ends after column 5,
    // before the comma.
    EXPECT_DOUBLE_EQ(words[0].endFraction, 5.0 / 13.0);
    EXPECT_DOUBLE_EQ(words[1].endFraction, 12.0 / 13.0);
    // The blank row says nothing; the year's three words share its four columns.
    EXPECT_EQ(words[2].row, 13);
    // The year starts after 3 columns and fills 4, so "nineteen" ends a third of the way through
    // it, at 3 + 4/3 of 15 columns.
    EXPECT_DOUBLE_EQ(words[3].endFraction, (3.0 + 4.0 / 3.0) / 15.0);
    EXPECT_DOUBLE_EQ(words[5].endFraction, 7.0 / 15.0);
    EXPECT_DOUBLE_EQ(words[7].endFraction, 14.0 / 15.0);
}

TEST(ScriptWords, SplitsAtHyphensAndKeepsNumbersWhole) {
    const std::vector<std::string_view> rows{"well-known 3.5% of 2,000 mp3s"};
    std::vector<std::string> texts;
    for (const auto& word : voice::scriptWords(rows, 11)) texts.push_back(word.text);
    EXPECT_EQ(joined(texts), "well known three point five percent of two thousand mp threes");
}

TEST(Pronunciations, PicksTheEntriesOfTheWordsWithTheirVariants) {
    std::istringstream dictionary("a AH\na(2) EY\nread R IY D\nread(2) R EH D\nriver R IH V ER\nwater W AO T ER\r\n");
    const auto found = voice::pronunciationsOf(dictionary, {"read", "water", "zzyzx"});
    // Entries keep the dictionary's order and their variant marks, and the carriage return after
    // the last one is gone.
    EXPECT_EQ(found.dictionary, "read R IY D\nread(2) R EH D\nwater W AO T ER\n");
    EXPECT_EQ(found.missing, std::set<std::string>{"zzyzx"});
}

}  // namespace
