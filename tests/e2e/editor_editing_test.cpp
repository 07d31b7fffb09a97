/*
 * Plays keystroke tapes into the editor and checks the text rows, line and column it shows
 * afterwards. The tables feed one parameterised test: an EditCase carries a name, the tape, the
 * expected rows keyed by their offset from the cursor's row, the line and column (both counted
 * from 1) and, where needed, program options, and expectView does the checking. What a table row
 * can't express, such as two screens being equal or a saved file matching byte for byte, has a
 * test of its own that runs the tape and reads the files it left.
 */
#include <gtest/gtest.h>

#include <map>

#include "e2e/editor_tape.h"
#include "support/tape_run.h"

namespace {

using editor_test::EditCase;
using editor_test::expectView;
using editor_test::repeatLine;
using editor_test::row32;
using editor_test::typed;

// Exactly one full row of 32 characters, no two alike, so a lost, doubled or shifted character
// shows up in a comparison.
const std::string letters32 = "abcdefghijklmnopqrstuvwxyzABCDEF";
// Leaves position 32 free. It has to stay below letters32: constants at namespace scope in one
// file are initialised in the order they are defined, and this one is cut from the other.
const std::string letters31 = letters32.substr(0, 31);
// With 1000 text lines, Ctrl+End on a blank script reaches the last one.
const std::vector<std::string> smallBuffer{"--memory-rows", "1025"};
const std::string endEdge = "═══════╦═════════════════╦══════";

// Shared by several instantiations, whose prefixes must differ: googletest names the tests by
// prefix, suite and case. That is why a case name may come back under another prefix, as
// join_leaves_the_rest_of_the_lower_row does, but must not repeat within one table.
class Editing : public testing::TestWithParam<EditCase> {};

TEST_P(Editing, LeavesTheTextAndCursorShown) { expectView(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typing, Editing,
    testing::Values(
        EditCase{"typeover_replaces_under_cursor", "text hello\nkey Home\ntext J\n", {{0, "Jello"}}, 1, 2},
        EditCase{"typeover_32nd_character_wraps_onto_next_row",
                 "key Down\ntext zzz\nkey Up\nkey Home\n" + typed(letters32 + "Q"),
                 {{-1, letters32}, {0, "Qzz"}},
                 2,
                 2},
        EditCase{"typeover_at_column_33_replaces_position_32",
                 typed(letters31) + "key Right\nkey Right\ntext x\n",
                 {{-1, letters31 + "x"}, {0, ""}},
                 2,
                 1},
        EditCase{"typeover_past_last_row_drops_the_character",
                 "key Ctrl+End\n" + typed(letters32 + "xy"),
                 {{0, letters31}, {1, endEdge}},
                 1000,
                 32,
                 smallBuffer},
        EditCase{"insert_at_column_1", "text ABC\nkey Home\nkey Ins\ntext x\n", {{0, "xABC"}}, 1, 2},
        EditCase{"insert_in_the_middle", "text abcd\nkey Left\nkey Left\nkey Ins\ntext XY\n", {{0, "abXYcd"}}, 1, 5},
        EditCase{"insert_into_full_row_loses_its_last_character",
                 typed(letters32) + "key Up\nkey Home\nkey Ins\ntext x\n",
                 {{0, "x" + letters31}, {1, ""}},
                 1,
                 2},
        EditCase{"insert_at_column_33_replaces_position_32",
                 typed(letters32) + "key Up\nkey End\nkey Ins\ntext xy\n",
                 {{0, letters31 + "y"}, {1, ""}},
                 1,
                 33}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Backspace, Editing,
    testing::Values(
        EditCase{"removes_left_of_cursor", "text abcdef\nkey Left\nkey Left\nkey Backspace\n", {{0, "abcef"}}, 1, 4},
        EditCase{"at_column_33_removes_position_32",
                 typed(letters32) + "key Up\nkey End\nkey Backspace\n",
                 {{0, letters31}},
                 1,
                 32},
        EditCase{"joins_onto_end_of_text_above_and_removes_emptied_row",
                 "text Hello\nkey Enter\ntext world\nkey Enter\ntext third\nkey Up\nkey Home\nkey Backspace x y\n",
                 {{0, "Helloworld"}, {1, "third"}},
                 1,
                 6},
        EditCase{"join_leaves_the_rest_of_the_lower_row",
                 typed(letters31.substr(0, 30)) + "key Enter\ntext 12345\nkey Home\nkey Backspace\n",
                 {{0, letters31.substr(0, 30) + "12"}, {1, "345"}},
                 1,
                 31},
        EditCase{"under_a_full_row_moves_nothing",
                 typed(letters32 + "b") + "key Home\nkey Backspace\n",
                 {{0, letters32}, {1, "b"}},
                 1,
                 33},
        EditCase{"under_a_blank_row_removes_it_and_discards_type_ahead",
                 "key Down\ntext text\nkey Home\nkey Backspace a b\n",
                 {{0, "text"}, {1, ""}},
                 1,
                 1},
        EditCase{"at_start_of_first_row_does_nothing", "text abc\nkey Home\nkey Backspace\n", {{0, "abc"}}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EnterAndLines, Editing,
    testing::Values(
        EditCase{"enter_in_insert_mode_splits_and_discards_type_ahead",
                 "text abcdef\nkey Home\nkey Right\nkey Right\nkey Right\nkey Ins\nkey Enter x y\n",
                 {{-1, "abc"}, {0, "def"}, {1, ""}},
                 2,
                 1},
        EditCase{"enter_in_typeover_only_moves_to_column_1",
                 "text aaa\nkey Enter\ntext bbb\nkey Up\nkey Enter\n",
                 {{-1, "aaa"}, {0, "bbb"}, {1, ""}},
                 2,
                 1},
        EditCase{"enter_on_last_row_does_nothing",
                 "key Ctrl+End\ntext end\nkey Enter\n",
                 {{0, "end"}},
                 1000,
                 4,
                 smallBuffer},
        // The last row holds text: Enter and Alt+I are refused; once Alt+D
        // has made room, Alt+I inserts a blank row and does not split.
        EditCase{"full_buffer_refuses_enter_then_alt_i_inserts_blank",
                 "key Ctrl+End\ntext last\nkey Up\nkey Home\ntext prev\nkey Home\nkey Right\nkey Ins\nkey Enter\n"
                 "key Alt+I\nscreen refused.txt\nkey Alt+D\nkey Up\nkey Alt+I\n",
                 {{-1, ""}, {0, ""}, {1, "prev"}, {2, endEdge}},
                 999,
                 2,
                 smallBuffer},
        EditCase{"alt_i_inserts_blank_before_current_keeping_column",
                 "text one\nkey Enter\ntext two\nkey Alt+I\n",
                 {{-1, "one"}, {0, ""}, {1, "two"}},
                 2,
                 4},
        EditCase{"alt_d_removes_current_row",
                 "text one\nkey Enter\ntext two\nkey Enter\ntext three\nkey Up\nkey Alt+D\n",
                 {{-1, "one"}, {0, "three"}, {1, ""}},
                 2,
                 6}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Delete, Editing,
    testing::Values(
        EditCase{"blank_row_at_column_1_is_removed_and_type_ahead_discarded",
                 "key Down\ntext two\nkey Up\nkey Home\nkey Del a\n",
                 {{0, "two"}, {1, ""}},
                 1,
                 1},
        EditCase{"removes_under_cursor", "text abcdef\nkey Home\nkey Right\nkey Del\n", {{0, "acdef"}}, 1, 2},
        EditCase{"joins_at_cursor_column_and_removes_emptied_row",
                 "text The quick\nkey Enter\ntext brown fox\nkey Enter\ntext third\nkey Up\nkey Up\nkey Home\n" +
                     repeatLine("key Right", 9) + "key Del\n",
                 {{0, "The quickbrown fox"}, {1, "third"}},
                 1,
                 10},
        EditCase{"join_leaves_the_rest_of_the_lower_row",
                 "text aaaa\nkey Enter\n" + typed(letters31) + "key Up\nkey Home\nkey End\nkey Del\n",
                 {{0, "aaaa" + letters31.substr(0, 28)}, {1, letters31.substr(28)}},
                 1,
                 5},
        EditCase{"blank_row_below_is_removed",
                 "text abc\nkey Down\nkey Down\nkey Home\ntext ccc\nkey Up\nkey Up\nkey End\nkey Del\n",
                 {{0, "abc"}, {1, "ccc"}},
                 1,
                 4},
        EditCase{"on_last_row_with_blanks_right_does_nothing",
                 "key Ctrl+End\ntext end\nkey Del\n",
                 {{0, "end"}, {1, endEdge}},
                 1000,
                 4,
                 smallBuffer}),
    [](const auto& info) { return std::string(info.param.name); });

// The refused Alt+I and Enter of a full buffer leave every row as it was;
// after Enter the window has moved on to the next line all the same.
TEST(Editing, FullBufferRefusalChangesNoRow) {
    test::TempDir dir;
    const auto result = test::runTape(dir,
                                      "key Ctrl+End\ntext last\nkey Up\nkey Home\ntext prev\nkey Ins\n"
                                      "screen before.txt\nkey Alt+I\nscreen after.txt\nkey Enter\nscreen enter.txt\n",
                                      smallBuffer);
    ASSERT_EQ(result.status, 0) << result.messages();
    // Whole screens are compared, so a moved cursor line or a changed banner fails this as well as
    // a changed row.
    EXPECT_EQ(dir.read("before.txt"), dir.read("after.txt"));
    // Rows are read relative to the cursor, which Enter has moved from 999 to 1000. "prev" is
    // therefore at -1 and "last" at 0, both where they were typed.
    const editor_test::EditorView view(dir.read("enter.txt"));
    EXPECT_EQ(view.row(-1), row32("prev"));
    EXPECT_EQ(view.row(0), row32("last"));
    EXPECT_EQ(view.line(), 1000);
}

// A key line puts its keys into the buffer at once: it takes 15, as the
// PC's does, and loses the rest. A text line types as many as the buffer
// has room for at once and the rest as it makes room, so that none of a
// line of any length is lost; the next line waits for the last of them.
INSTANTIATE_TEST_SUITE_P(TypeAhead, Editing,
                         testing::Values(EditCase{"fifteen_characters_of_one_line_all_arrive",
                                                  "text ABCDEFGHIJKLMNO\n",
                                                  {{0, "ABCDEFGHIJKLMNO"}},
                                                  1,
                                                  16},
                                         EditCase{"the_sixteenth_character_of_one_line_waits_for_room",
                                                  "text ABCDEFGHIJKLMNOP\n",
                                                  {{0, "ABCDEFGHIJKLMNOP"}},
                                                  1,
                                                  17},
                                         EditCase{"a_line_longer_than_a_row_wraps_whole",
                                                  "text Four score and seven years ago our\n",
                                                  {{-1, "Four score and seven years ago o"}, {0, "ur"}},
                                                  2,
                                                  3},
                                         EditCase{"the_sixteenth_key_name_of_one_line_is_lost",
                                                  "key a b c d e f g h i j k l m n o p q\n",
                                                  {{0, "abcdefghijklmno"}},
                                                  1,
                                                  16},
                                         EditCase{"the_next_line_follows_the_whole_of_a_long_one",
                                                  "text ABCDEFGHIJKLMNOP\ntext QR\n",
                                                  {{0, "ABCDEFGHIJKLMNOPQR"}},
                                                  1,
                                                  19},
                                         EditCase{"a_key_line_waits_for_a_long_text_line",
                                                  "text ABCDEFGHIJKLMNOPQRST\nkey Enter\ntext U\n",
                                                  {{-1, "ABCDEFGHIJKLMNOPQRST"}, {0, "U"}},
                                                  2,
                                                  2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text line of any length arrives whole, one character after another:
// the script holds what typing it in lines of fifteen gives, byte for byte.
TEST(TypeAhead, ATextLineOfAnyLengthArrivesWhole) {
    std::string text;
    // The numbers make each word different: 7919 and 1000 share no factor, so i * 7919 % 1000
    // doesn't repeat within 1000 words, and 4000 characters are reached well before that. A
    // dropped or swapped stretch can't pass for its neighbour.
    for (int i = 0; text.size() < 4000; ++i) text += "word" + std::to_string(i * 7919 % 1000) + (i % 9 ? " " : ". ");
    std::string expected;
    // Wrapping is by position, not by word: a new row begins at each 32nd character even inside a
    // word, and each row in the file ends with CR LF. The last slice may be shorter than 32.
    for (std::size_t at = 0; at < text.size(); at += 32) expected += row32(text.substr(at, 32)) + "\r\n";

    test::TempDir whole;
    // The run is ended by a signal and not from the tape, so the status to expect is 143 and not
    // 0. The text is then read from the file the editor leaves behind.
    ASSERT_EQ(test::runTapeThenSignal(whole, "text " + text + "\n").status, 143);
    EXPECT_EQ(whole.read("RECOV001.SRL"), expected);
    // A directory of its own, because both runs leave a file of the same name and the second must
    // not be checked against the first one's.
    test::TempDir inLines;
    ASSERT_EQ(test::runTapeThenSignal(inLines, typed(text)).status, 143);
    EXPECT_EQ(inLines.read("RECOV001.SRL"), expected);
}

}  // namespace
