/*
 * Checks how the import treats UTF-8: which characters get an ASCII equivalent, what happens to
 * broken sequences, and when it reports that text was left out. The tables go from single
 * characters to byte sequences to whole files with a row limit. For plain bytes a small model of
 * the earlier rules is run beside the import on random input, and both must give the same rows.
 * The tests of left-out text drive the import object directly, in the order feed, finish, cut.
 */
#include <gtest/gtest.h>

#include <random>

#include "files/ascii_equivalent.h"
#include "files/text_import.h"

namespace {

std::vector<std::string> rowsOf(const std::string& bytes, std::size_t maxRows = 100) {
    return files::importTextRows({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, maxRows);
}

struct EquivalentCase {
    const char* name;
    char32_t code;
    // An empty text means that the character is dropped.
    const char* text;
};

class AsciiEquivalent : public testing::TestWithParam<EquivalentCase> {};

TEST_P(AsciiEquivalent, IsWhatTheFontCanShow) { EXPECT_EQ(files::asciiEquivalent(GetParam().code), GetParam().text); }

// One character may give several, as the ellipsis gives three dots, so an equivalent can be longer
// than its source. Cyrillic gives nothing at this level, although transliterateUtf8 spells whole
// Cyrillic texts in Latin letters.
INSTANTIATE_TEST_SUITE_P(
    Characters, AsciiEquivalent,
    testing::Values(EquivalentCase{"printable_itself", U'q', "q"}, EquivalentCase{"tilde_itself", U'~', "~"},
                    EquivalentCase{"right_single_quote", U'\u2019', "'"},
                    EquivalentCase{"left_single_quote", U'\u2018', "'"},
                    EquivalentCase{"low_double_quote", U'\u201E', "\""},
                    EquivalentCase{"left_double_quote", U'\u201C', "\""}, EquivalentCase{"guillemet", U'\u00BB', "\""},
                    EquivalentCase{"en_dash", U'\u2013', "-"}, EquivalentCase{"em_dash", U'\u2014', "-"},
                    EquivalentCase{"minus", U'\u2212', "-"}, EquivalentCase{"ellipsis", U'\u2026', "..."},
                    EquivalentCase{"no_break_space", U'\u00A0', " "}, EquivalentCase{"thin_space", U'\u2009', " "},
                    EquivalentCase{"ideographic_space", U'\u3000', " "}, EquivalentCase{"e_acute", U'\u00E9', "e"},
                    EquivalentCase{"capital_a_ring", U'\u00C5', "A"}, EquivalentCase{"sharp_s", U'\u00DF', "ss"},
                    EquivalentCase{"ae", U'\u00E6', "ae"}, EquivalentCase{"o_stroke", U'\u00F8', "o"},
                    EquivalentCase{"l_stroke", U'\u0142', "l"}, EquivalentCase{"oe", U'\u0153', "oe"},
                    EquivalentCase{"c_caron", U'\u010D', "c"}, EquivalentCase{"vietnamese_e", U'\u1EBF', "e"},
                    EquivalentCase{"dotless_i", U'\u0131', "i"},
                    // Nothing the font can draw stands for these: they are dropped.
                    EquivalentCase{"delete", U'\x7F', ""}, EquivalentCase{"c1_control", U'\u0085', ""},
                    EquivalentCase{"times_sign", U'\u00D7', ""}, EquivalentCase{"cyrillic", U'\u0416', ""},
                    EquivalentCase{"zero_width_space", U'\u200B', ""}, EquivalentCase{"byte_order_mark", U'\uFEFF', ""},
                    EquivalentCase{"emoji", U'\U0001F600', ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BytesCase {
    const char* name;
    // Given as raw bytes, since many of these sequences are not valid UTF-8 and could not be
    // written as characters.
    std::string bytes;
    std::vector<std::string> rows;
};

class Utf8Bytes : public testing::TestWithParam<BytesCase> {};

TEST_P(Utf8Bytes, ImportAsTheseRows) { EXPECT_EQ(rowsOf(GetParam().bytes), GetParam().rows); }

// C0 AF and E0 80 AF are overlong forms of "/" and must not produce one; ED A0 80 would be the
// surrogate U+D800 and F4 90 80 80 would be U+110000, past the last code. A byte that breaks a
// sequence is still handled itself, so the CR after C3 ends its row. With 30 letters before an
// ellipsis, two dots fill the row to 32 and the third starts the next. Literals are split before
// "a" and "b" because these are hex digits and would extend the escape.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Bytes,
                         testing::Values(BytesCase{"typographic_sentence",
                                                   "\xE2\x80\x9C"
                                                   "Don\xE2\x80\x99t\xE2\x80\x9D \xE2\x80\x94 caf\xC3\xA9\xE2\x80\xA6",
                                                   {"\"Don't\" - cafe..."}},
                                         BytesCase{"four_byte_character_dropped",
                                                   "a\xF0\x9F\x98\x80"
                                                   "b",
                                                   {"ab"}},
                                         BytesCase{"stray_continuation_dropped",
                                                   "a\x80\xBF"
                                                   "b",
                                                   {"ab"}},
                                         BytesCase{"overlong_slash_dropped",
                                                   "a\xC0\xAF"
                                                   "b",
                                                   {"ab"}},
                                         BytesCase{"overlong_three_bytes_dropped",
                                                   "a\xE0\x80\xAF"
                                                   "b",
                                                   {"ab"}},
                                         BytesCase{"surrogate_dropped",
                                                   "a\xED\xA0\x80"
                                                   "b",
                                                   {"ab"}},
                                         BytesCase{"past_the_last_code_dropped",
                                                   "a\xF4\x90\x80\x80"
                                                   "b",
                                                   {"ab"}},
                                         BytesCase{"bytes_that_never_start_a_sequence",
                                                   "a\xF5\xFE\xFF"
                                                   "b",
                                                   {"ab"}},
                                         // The byte that breaks a sequence off starts afresh.
                                         BytesCase{"broken_by_a_letter",
                                                   "\xE2\x80"
                                                   "a",
                                                   {"a"}},
                                         BytesCase{"broken_by_a_line_end", "a\xC3\r\nb", {"a", "b"}},
                                         BytesCase{"broken_by_end_of_file_byte",
                                                   "a\xE2\x1A"
                                                   "b",
                                                   {"a"}},
                                         BytesCase{"cut_at_the_end_of_the_file", "a\xE2\x80", {"a"}},
                                         BytesCase{"latin1_is_not_utf8", "na\xEFve caf\xE9", {"nave caf"}},
                                         // A mapped text longer than one character wraps like typed text.
                                         BytesCase{"ellipsis_wraps_at_32",
                                                   std::string(30, 'x') + "\xE2\x80\xA6",
                                                   {std::string(30, 'x') + "..", "."}},
                                         BytesCase{"no_break_space_is_a_break",
                                                   std::string(20, 'x') + "\xC2\xA0" + std::string(20, 'y'),
                                                   {std::string(20, 'x') + " ", std::string(20, 'y')}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The import before UTF-8 and Unix line ends: the model that a file of
// bytes up to 126 without a line feed must still follow exactly.
std::vector<std::string> byteRulesImport(const std::string& bytes, std::size_t maxRows) {
    std::vector<std::string> rows;
    std::string pending;
    // Stores the row even when it is empty, which is how two CRs in a row give a blank one.
    auto store = [&] {
        rows.push_back(pending);
        pending.clear();
    };
    for (const char c : bytes) {
        // Looked at before each byte, so whatever follows the filling of the last row is ignored.
        if (rows.size() >= maxRows || c == '\x1A') break;
        if (c != '\r') {
            // Drops tab, LF and the other control bytes without ending the row.
            if (c < 32 || c > 126) continue;
            pending.push_back(c);
            if (pending.size() != 32) continue;
            // Reached only at exactly 32 characters. With 20 letters, a space and 11 letters the
            // space is at index 20: 21 characters are stored, the space included, and 11 stay
            // pending.
            const auto space = pending.rfind(' ');
            if (space != std::string::npos) {
                rows.push_back(pending.substr(0, space + 1));
                pending.erase(0, space + 1);
                // Skips the store below, which would otherwise put the rest of the broken word on
                // a row of its own.
                continue;
            }
        }
        // Two ways lead here: a CR, or 32 characters without a space.
        store();
    }
    // The text after the last line end becomes a row even if empty, so an empty file gives one
    // blank row. If the limit was reached first, the pending text is lost.
    if (rows.size() < maxRows) rows.push_back(pending);
    return rows;
}

TEST(ImportWithoutHighBytes, IsExactlyAsBefore) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(random() % 300, ' ');
        for (char& c : bytes) {
            const unsigned pick = random() % 10;
            // Half the bytes are letters, a fifth are spaces and a tenth are CR, so both wraps and
            // line ends occur. The rest run from 0 to 126, with the end-of-file byte among them.
            c = pick < 5   ? static_cast<char>('a' + random() % 26)
                : pick < 7 ? ' '
                : pick < 8 ? '\r'
                           : static_cast<char>(random() % 127);
            // The import ends a row at LF but the model drops it, so an LF would make the two
            // differ.
            if (c == '\n') c = 'n';
        }
        // At most 11 rows for up to 299 bytes, so many rounds run out of room and compare where
        // the two stop.
        const std::size_t maxRows = random() % 12;
        ASSERT_EQ(rowsOf(bytes, maxRows), byteRulesImport(bytes, maxRows)) << "round " << round;
    }
}

struct CutCase {
    const char* name;
    std::string bytes;
    std::size_t maxRows;
    bool cut;
};

class ImportCut : public testing::TestWithParam<CutCase> {};

TEST_P(ImportCut, ToldOnlyWhenTextIsLeftOut) {
    const CutCase& c = GetParam();
    files::TextImport import(c.maxRows);
    for (const char byte : c.bytes) {
        // Feeding ends at Stop, so cut() has to be right from the bytes seen up to then.
        if (import.feed(static_cast<std::uint8_t>(byte)) == files::TextImport::Step::Stop) break;
    }
    import.finish();
    EXPECT_EQ(import.cut(), c.cut);
    EXPECT_LE(import.rows().size(), c.maxRows);
}

// Word wrap stores the first 31 characters, so with one row "THE LAZY DOG" is left over.
const std::string fox = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";

// Line ends and spaces past the last row do not count as lost text, but one visible character
// does. "A\r\nB\r\n" and the same with "    x" added start alike and give different answers, so
// feed must go on looking after the rows are full. 32 letters fit one row exactly, while 40 leave
// 8 over. Text after the end-of-file byte is not part of the file, so its loss is not reported.
INSTANTIATE_TEST_SUITE_P(Cases, ImportCut,
                         testing::Values(CutCase{"fits_with_room", "A\r\nB\r\n", 5, false},
                                         CutCase{"fits_exactly_with_its_line_end", "A\r\nB\r\n", 2, false},
                                         CutCase{"fits_then_only_line_ends_and_spaces", "A\r\nB\r\n \r\n\n   ", 2,
                                                 false},
                                         CutCase{"one_more_line", "A\r\nB\r\nC", 2, true},
                                         CutCase{"one_more_character_after_spaces", "A\r\nB\r\n    x", 2, true},
                                         CutCase{"wrapped_rest_left_over", fox, 1, true},
                                         CutCase{"hard_cut_rest_left_over", std::string(40, 'X'), 1, true},
                                         CutCase{"hard_cut_exactly", std::string(32, 'X'), 1, false},
                                         CutCase{"end_of_file_byte_before_the_rest",
                                                 "A\r\nB\r\n\x1A"
                                                 "C",
                                                 2, false},
                                         CutCase{"a_mapped_character_left_out", "A\r\n\xE2\x80\xA6", 1, true},
                                         CutCase{"no_room_at_all", "ABC", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
