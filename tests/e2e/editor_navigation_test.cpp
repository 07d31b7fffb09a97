/*
 * Plays key tapes against the editor and checks where the cursor ends up. An EditCase goes through
 * expectView, which runs its tape in a fresh temporary directory, dumps the screen and compares
 * the Line value, the Pos value and the rows the case lists. InsertCursor and the last test run
 * their own tapes instead, because they need the cursor's shape and screen position, which come
 * from a cursor file and not from the screen text.
 */
#include <gtest/gtest.h>

#include "e2e/editor_tape.h"
#include "support/tape_run.h"

namespace {

using editor_test::EditCase;
using editor_test::expectView;
using editor_test::repeatLine;
using editor_test::row32;
using editor_test::typed;

// Exactly 32 characters (26 + 6), one full text row; typed() sends them as 15, 15 and 2.
const std::string letters32 = "abcdefghijklmnopqrstuvwxyzABCDEF";
// With this option the last row is expected at 1000 instead of the 5000 of the other cases.
const std::vector<std::string> smallBuffer{"--memory-rows", "1025"};

class Navigation : public testing::TestWithParam<EditCase> {};

TEST_P(Navigation, MovesTheCursorAndLine) { expectView(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Lines, Navigation,
    testing::Values(
        EditCase{
            "pgdn_from_4990_stops_at_5000", "key Ctrl+End\n" + repeatLine("key Up", 10) + "key PgDn\n", {}, 5000, 1},
        EditCase{"pgdn_moves_21_rows", "key PgDn\n", {}, 22, 1},
        EditCase{"pgup_from_15_stops_at_1", repeatLine("key Down", 14) + "key PgUp\n", {}, 1, 1},
        EditCase{"pgup_moves_21_rows", "key Ctrl+End\nkey PgUp\n", {}, 4979, 1},
        EditCase{"ctrl_end_on_blank_script_goes_to_last_row", "key Ctrl+End\n", {}, 5000, 1},
        EditCase{"ctrl_end_on_blank_script_of_smaller_buffer", "key Ctrl+End\n", {}, 1000, 1, smallBuffer},
        EditCase{"ctrl_home_on_blank_script_goes_to_line_1", "key PgDn\nkey Ctrl+Home\n", {}, 1, 1},
        EditCase{"ctrl_home_finds_first_text_keeping_column",
                 repeatLine("key Down", 11) + "text x\nkey PgDn\nkey Right\nkey Ctrl+Home\n",
                 {{0, "x"}},
                 12,
                 3},
        EditCase{"ctrl_end_finds_last_text",
                 "text a\n" + repeatLine("key Down", 11) + "text z\nkey Ctrl+Home\nkey Ctrl+End\n",
                 {{0, " z"}},
                 12,
                 3},
        EditCase{"up_at_line_1_stays", "key Up\n", {}, 1, 1},
        EditCase{"down_at_last_row_stays", "key Ctrl+End\nkey Down\n", {}, 1000, 1, smallBuffer},
        EditCase{"up_and_down_keep_column", "text abc\nkey Down\nkey Down\nkey Up\n", {}, 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Pos runs to 33, one past the 32 characters of a row. End after "abc" gives 4, the column behind
// the text. In the Home case the first space ends the tape's command word, so three spaces are
// typed and the text starts at 4.
INSTANTIATE_TEST_SUITE_P(
    Columns, Navigation,
    testing::Values(EditCase{"end_on_full_row_goes_to_33", typed(letters32) + "key Up\nkey Home\nkey End\n", {}, 1, 33},
                    EditCase{"end_on_blank_row_goes_to_33", "key End\n", {}, 1, 33},
                    EditCase{"end_goes_past_last_text", "text abc\nkey Home\nkey End\n", {}, 1, 4},
                    EditCase{"home_goes_to_first_text", "text    abc\nkey Home\n", {}, 1, 4},
                    EditCase{"home_on_blank_row_goes_to_1", "key Right\nkey Right\nkey Home\n", {}, 1, 1},
                    EditCase{"left_at_column_1_stays", "key Left\n", {}, 1, 1},
                    EditCase{"right_at_column_33_stays", "key End\nkey Right\n", {}, 1, 33},
                    EditCase{
                        "ins_changes_no_text", "text abc\nkey Home\nkey Ins\nkey Ins\nkey Ins\n", {{0, "abc"}}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys put into the buffer together: the second-group command empties the
// buffer before it acts, so what was typed after it is lost; keys that are
// not extended do not flush.
INSTANTIATE_TEST_SUITE_P(
    TypeAhead, Navigation,
    testing::Values(EditCase{"held_arrow_moves_one_step_per_repaint", "key Down Down Down Down\n", {}, 2, 1},
                    EditCase{"keys_after_an_arrow_are_lost", "key a Down b c\n", {{-1, "a"}, {0, ""}}, 2, 2},
                    EditCase{"keys_after_right_are_lost", "key x Right y z\n", {{0, "x"}}, 1, 3},
                    EditCase{"f4_discards_type_ahead", "text abc\nkey F4 x y\n", {{0, "abc"}}, 1, 4},
                    EditCase{"text_after_alt_d_is_lost", "text one\nkey Home\nkey Alt+D t w o\n", {{0, ""}}, 1, 1},
                    EditCase{"tab_is_ignored_without_flush", "key Tab a b\n", {{0, "ab"}}, 1, 3},
                    EditCase{"characters_above_126_are_ignored_without_flush", "text éa\n", {{0, "a"}}, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Ins switches the cursor between the block and the underline of the
// adapter, and back.
struct ShapeCase {
    const char* name;
    const char* adapter;
    // The two shape values that end the line of the cursor file, compared as text.
    const char* block;
    const char* underline;
};

class InsertCursor : public testing::TestWithParam<ShapeCase> {};

TEST_P(InsertCursor, TogglesBlockAndUnderline) {
    const ShapeCase& c = GetParam();
    test::TempDir dir;
    // One Ins must give the underline and a second the block, so the test also relies on the
    // editor starting with the block.
    const auto result =
        test::runTape(dir, "key Ins\ncursor once.txt\nkey Ins\ncursor twice.txt\n", {"--adapter", c.adapter});
    // Stops here on a failed run, whose cursor files may not exist.
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("once.txt"), std::string("13 24 visible ") + c.underline + "\n");
    EXPECT_EQ(dir.read("twice.txt"), std::string("13 24 visible ") + c.block + "\n");
}

INSTANTIATE_TEST_SUITE_P(Adapters, InsertCursor,
                         testing::Values(ShapeCase{"vga", "vga", "0 16", "13 14"},
                                         ShapeCase{"ega", "ega", "1 8", "7 8"},
                                         ShapeCase{"hercules", "hercules", "0 12", "11 12"},
                                         ShapeCase{"cga", "cga", "0 7", "7 7"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cursor follows the column: at 33 it stands on the bar's last cell.
TEST(Navigation, CursorAtColumn33StandsOnTheBarsLastCell) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "key End\ncursor c.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    // Column 1 stands at screen column 24, so column 33 is at 24 + 32 = 56. The shape is the block
    // of the vga case, as no adapter is passed.
    EXPECT_EQ(dir.read("c.txt"), "13 56 visible 0 16\n");
}

}  // namespace
