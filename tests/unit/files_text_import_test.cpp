/*
 * Checks the search for a last occurrence and the import that wraps text into rows of at most 32
 * characters. Tables give exact results for known input, and random input is held against a second
 * way of computing the answer or against the limits on rows. One test feeds the import byte by
 * byte to watch its counter, which does not simply follow the number of stored rows.
 */
#include <gtest/gtest.h>

#include <random>

#include "files/text_import.h"

namespace {

struct RinstrCase {
    const char* name;
    const char* text;
    const char* pattern;
    // Counted from 1, so that 0 is free to mean not found.
    int position;
};

class Rinstr : public testing::TestWithParam<RinstrCase> {};

TEST_P(Rinstr, FindsTheLastOccurrence) {
    const RinstrCase& c = GetParam();
    EXPECT_EQ(files::RINSTR(c.text, c.pattern), c.position);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rinstr,
                         testing::Values(RinstrCase{"last_of_two_spaces", "A B C", " ", 4},
                                         RinstrCase{"none", "ABC", " ", 0}, RinstrCase{"empty_text", "", " ", 0},
                                         RinstrCase{"at_the_end", "AB ", " ", 3},
                                         RinstrCase{"at_the_start", " AB", " ", 1},
                                         RinstrCase{"longer_pattern", "ABCABC", "BC", 5},
                                         RinstrCase{"pattern_longer_than_text", "A", "AB", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last occurrence as first specified: the first occurrence p of the
// reversed pattern in the reversed text gives length(text) - length(pattern) - p + 2.
int reversedSearch(const std::string& text, const std::string& pattern) {
    // For "ABCABC" and "BC" the reversed pattern "CB" is found at once in "CBACBA", so p is 1 and
    // the result is 6 - 2 - 1 + 2 = 5. An empty pattern also gives p = 1 and so length + 1, which
    // RINSTR must match, since the random patterns may be empty.
    const std::string reversedText(text.rbegin(), text.rend());
    const std::string reversedPattern(pattern.rbegin(), pattern.rend());
    const std::size_t found = reversedText.find(reversedPattern);
    if (found == std::string::npos) return 0;
    return static_cast<int>(text.size()) - static_cast<int>(pattern.size()) - static_cast<int>(found + 1) + 2;
}

TEST(Rinstr, MatchesTheReversedSearchOnRandomTexts) {
    std::mt19937 random(20240502);
    auto randomText = [&](std::size_t longest) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, longest)(random), ' ');
        // Only three different characters, so short patterns often occur several times and the
        // last occurrence differs from the first.
        for (char& c : text) c = "A B"[std::uniform_int_distribution<int>(0, 2)(random)];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string text = randomText(40);
        const std::string pattern = randomText(3);
        ASSERT_EQ(files::RINSTR(text, pattern), reversedSearch(text, pattern))
            << '"' << text << "\" \"" << pattern << '"';
    }
}

struct ImportCase {
    const char* name;
    std::string bytes;
    std::size_t maxRows;
    std::vector<std::string> rows;
};

class ImportText : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportText, GivesTheseRows) {
    const ImportCase& c = GetParam();
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    EXPECT_EQ(files::importTextRows({data, c.bytes.size()}, c.maxRows), c.rows);
}

const std::string fox = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";

// What is pending at the end becomes a row even if empty, so "A\nB\n" gives a third, blank row,
// unless the rows are already full. At 32 characters the row is cut after its last space: the fox
// text has "OVER " up to 31, so the T at 32 starts the next row. Without a space all 32 are
// stored. With 0 rows allowed not even the blank row is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportText,
    testing::Values(
        ImportCase{"line_and_blank_row", "HELLO WORLD\r\n", 100, {"HELLO WORLD", ""}},
        ImportCase{"hard_cut_of_40_letters", std::string(40, 'X'), 100, {std::string(32, 'X'), std::string(8, 'X')}},
        ImportCase{"word_wrap_after_last_space", fox, 100, {"THE QUICK BROWN FOX JUMPS OVER ", "THE LAZY DOG"}},
        ImportCase{"lf_alone_ends_a_row", "A\nB\n", 100, {"A", "B", ""}},
        ImportCase{"cr_lf_is_one_line_end", "A\r\nB\r\n", 100, {"A", "B", ""}},
        ImportCase{"lf_cr_is_two_line_ends", "A\n\rB", 100, {"A", "", "B"}},
        ImportCase{"tab_dropped", "A\tB", 100, {"AB"}},
        ImportCase{"codes_outside_printable_dropped",
                   std::string("A\0\x7F\x80\xFF"
                               "B",
                               6),
                   100,
                   {"AB"}},
        ImportCase{"end_of_file_byte_ends",
                   "A\r\nB\x1A"
                   "C\r\nD",
                   100,
                   {"A", "B"}},
        ImportCase{"empty_file_one_blank_row", "", 100, {""}}, ImportCase{"lone_cr_rows", "\r\r", 100, {"", "", ""}},
        ImportCase{"full_after_cr_rows", "A\rB\rC\rD\r", 2, {"A", "B"}},
        ImportCase{"full_after_hard_cut", std::string(100, 'X'), 2, {std::string(32, 'X'), std::string(32, 'X')}},
        // A wrapped row that fills the last one stops the import too.
        ImportCase{"full_after_word_wrap", fox + " " + fox, 1, {"THE QUICK BROWN FOX JUMPS OVER "}},
        ImportCase{"no_rows_at_all", "ABC", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportText, CounterMovesOnlyWhenACrOrHardCutStoresARow) {
    files::TextImport import(100);
    // The 32nd character wraps the first row; the other 13, "THE LAZY DOG " with its space, stay
    // pending.
    for (const char c : fox + " ") import.feed(static_cast<std::uint8_t>(c));
    EXPECT_EQ(import.rows().size(), 1u);  // wrapped
    // The wrap stored a row but left the counter at 0. The CR below then takes it straight to 3,
    // one more than the two rows stored.
    EXPECT_EQ(import.counter(), 0);
    import.feed('\r');
    EXPECT_EQ(import.rows().size(), 2u);
    EXPECT_EQ(import.counter(), 3);  // the row now being converted
}

// Bytes of every kind never give more rows than allowed nor a row over 32.
TEST(ImportText, AnyBytesStayWithinTheRows) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(0, 600)(random));
        // The three kinds of input aim at different paths: bytes of every value, short words with
        // spaces and some CRs for word wrap, and long runs of "w" for hard cuts.
        const int flavour = round % 3;
        for (auto& byte : bytes) {
            const int pick = std::uniform_int_distribution<int>(0, 255)(random);
            // In the last kind only 6 picks in 256 give a space, about one in 43, so many
            // stretches of 32 characters have none.
            byte = flavour == 0   ? static_cast<std::uint8_t>(pick)
                   : flavour == 1 ? static_cast<std::uint8_t>(pick % 5 == 0    ? ' '
                                                              : pick % 17 == 0 ? '\r'
                                                                               : 'a')
                                  : static_cast<std::uint8_t>(pick < 250 ? 'w' : ' ');
        }
        // Limits from 0 to 40 include no room at all and many that fill before the bytes run out.
        const std::size_t maxRows = std::uniform_int_distribution<std::size_t>(0, 40)(random);
        const auto rows = files::importTextRows(bytes, maxRows);
        ASSERT_LE(rows.size(), maxRows);
        for (const auto& row : rows) {
            ASSERT_LE(row.size(), 32u);
            for (const char c : row) ASSERT_TRUE(c >= 32 && c <= 126);
        }
    }
}

}  // namespace
