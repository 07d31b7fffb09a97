/*
 * Tests the editor's text search from two sides. The Find tests type a script, open the box with
 * Alt+F, type the search and check where the cursor stands and how often the bell rang. The
 * FindBox tests look at the box itself: they capture the screen before Alt+F, draw the expected
 * box over that capture and compare the result with a capture taken after the keys, characters and
 * attributes alike. Both rely on the tape taking its captures in the right order.
 */
#include <gtest/gtest.h>

#include "e2e/editor_tape.h"
#include "support/tape_run.h"

namespace {

using editor_test::EditorView;
using editor_test::Grid;
using editor_test::typed;

// Keeps the text to 1000 lines, the last of which the case using it expects Ctrl+End to reach.
const std::vector<std::string> smallBuffer{"--memory-rows", "1025"};

// A script, then Alt+F with these tape lines typed into the box; where the
// editor stands afterwards and how often the bell rang.
struct FindCase {
    const char* name;
    std::string script;
    std::string search;
    // Line and position count from 1. After a match they give its first character; otherwise they
    // must equal where the script left the cursor.
    int line;
    int pos;
    // Counted over the whole run, so the script must not ring the bell itself.
    int bells;
    std::vector<std::string> options = {};
};

// googletest finds this through the argument's namespace and prints the case name in failures
// instead of the struct's bytes.
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, MovesToTheMatchOrRingsTheBell) {
    const FindCase& c = GetParam();
    test::TempDir dir;
    // The screen is taken after the key that closes the box, so the view read below is the plain
    // editor again.
    const auto result = test::runTape(dir, c.script + "key Alt+F\n" + c.search + "screen s.txt\n", c.options);
    ASSERT_EQ(result.status, 0) << result.messages();
    const EditorView view(dir.read("s.txt"));
    EXPECT_EQ(view.line(), c.line);
    EXPECT_EQ(view.pos(), c.pos);
    EXPECT_EQ(result.bells(), c.bells);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, Find,
    testing::Values(FindCase{"ignores_case", "text say Hello World\nkey Down\n", "text hello\nkey Enter\n", 1, 5, 0},
                    FindCase{"match_runs_over_two_rows", typed(std::string(28, '.') + "hello there"),
                             "text hello\nkey Enter\n", 1, 29, 0},
                    FindCase{"match_at_column_1_of_next_row", "key Down\ntext target\nkey Up\n",
                             "text target\nkey Enter\n", 2, 1, 0},
                    FindCase{"current_row_is_searched_last",
                             "text ab ab\nkey Down\nkey Home\ntext ab\nkey Up\nkey Home\n", "text ab\nkey Enter\n", 2,
                             1, 0},
                    FindCase{"only_match_on_current_row_found_after_wrapping", "text abc needle\nkey Home\n",
                             "text needle\nkey Enter\n", 1, 5, 0},
                    FindCase{"wraps_round_to_first_text",
                             "text word\nkey Down\nkey Down\nkey Home\ntext word\nkey Down\n", "text word\nkey Enter\n",
                             1, 1, 0},
                    FindCase{"searches_after_current_row_first",
                             "text word\nkey Down\nkey Down\nkey Home\ntext word\nkey Ctrl+Home\n",
                             "text word\nkey Enter\n", 3, 1, 0},
                    FindCase{"found_on_last_row_through_the_window_above", "key Ctrl+End\ntext end\nkey Home\n",
                             "text END\nkey Enter\n", 1000, 1, 0, smallBuffer},
                    FindCase{"banners_are_never_matched", "", "text of text\nkey Enter\n", 1, 1, 1},
                    FindCase{"not_found_rings_and_stays", "text abc\n", "text xyz\nkey Enter\n", 1, 4, 1},
                    FindCase{"empty_text_rings", "text abc\n", "key Enter\n", 1, 4, 1},
                    FindCase{"esc_does_not_search", "key Down\ntext abc\nkey Up\n", "text abc\nkey Esc\n", 1, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The search text stays from one search to the next: Alt+F and Enter find
// the next line that holds it.
TEST(Find, RepeatedSearchMovesFromRowToRow) {
    test::TempDir dir;
    const auto result = test::runTape(dir,
                                      "text one word\nkey Enter\nkey Enter\ntext word two\nkey Ctrl+Home\n"
                                      "key Alt+F\ntext word\nkey Enter\nscreen first.txt\n"
                                      "key Alt+F\nkey Enter\nscreen second.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(EditorView(dir.read("first.txt")).line(), 3);
    EXPECT_EQ(EditorView(dir.read("second.txt")).line(), 1);
    EXPECT_EQ(EditorView(dir.read("second.txt")).pos(), 5);
}

// The box over the editor as it was before Alt+F, holding the text shown
// and its block cursor; the cell after the block is blanked after a
// Backspace.
Grid withFindBox(const test::TempDir& dir, const std::string& text, bool blankedAfter = false) {
    // The tape must have run captureBefore, or there is no screen to draw on.
    Grid grid(dir.read("before.txt"), dir.read("before_attrs.txt"));
    // Later puts overwrite earlier ones, so the frame comes first. The block's column is counted
    // in bytes, which holds for ASCII text: 32 characters fill columns 24 to 55 and put the block
    // at 56, just inside the right edge at 57. The blanked cell carries the block's attribute 143
    // and not the frame's 15, and that is all that sets it apart from an untouched one.
    grid.put(4, 22, 15, "╔══════════════════════════════════╗")
        .put(5, 22, 15, "║                                  ║")
        .put(6, 22, 15, "╟──────────────────────────────────╢")
        .put(7, 22, 15, "║                                  ║")
        .put(8, 22, 15, "╚══════════════════════════════════╝")
        .put(5, 26, 14, "Enter The Text To Search For")
        .put(7, 24, 11, text)
        .put(7, 24 + int(text.size()), 143, blankedAfter ? "█ " : "█");
    return grid;
}

// The file names here and in the next constant must match those that expectBox and withFindBox
// read.
const std::string capture = "screen box.txt\nattrs box_attrs.txt\n";
const std::string captureBefore = "screen before.txt\nattrs before_attrs.txt\n";

void expectBox(const test::TempDir& dir, const Grid& expected) {
    editor_test::expectScreen(dir, expected, "box.txt", "box_attrs.txt");
}

struct BoxCase {
    const char* name;
    std::string keys;  // tape lines after Alt+F
    std::string shown;
    // True where a Backspace took a character away; on an empty box it changes nothing, so no cell
    // is blanked.
    bool blankedAfter;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class FindBox : public testing::TestWithParam<BoxCase> {};

TEST_P(FindBox, ShowsTheTextCellForCell) {
    const BoxCase& c = GetParam();
    test::TempDir dir;
    // Some text is typed first, so the box is compared over an editor that isn't empty.
    const auto result = test::runTape(dir, "text abc\n" + captureBefore + "key Alt+F\n" + c.keys + capture);
    ASSERT_EQ(result.status, 0) << result.messages();
    expectBox(dir, withFindBox(dir, c.shown, c.blankedAfter));
}

// As many characters as the box takes; a further Z must neither show nor replace the last one.
const std::string text32 = "The quick brown fox jumps over t";

// The ignored keys are followed by a plain "a", which shows that the box still takes text after
// them.
INSTANTIATE_TEST_SUITE_P(
    Typing, FindBox,
    testing::Values(BoxCase{"opens_empty", "", "", false},
                    BoxCase{"typed_text_is_shown", "text Abc 1\n", "Abc 1", false},
                    BoxCase{"backspace_blanks_the_removed_cell", "text abc\nkey Backspace\n", "ab", true},
                    BoxCase{"backspace_on_empty_box_does_nothing", "key Backspace\n", "", false},
                    BoxCase{"thirty_third_character_is_dropped", typed(text32) + "text Z\n", text32, false},
                    BoxCase{"control_extended_and_high_keys_are_ignored", "key Tab Up Left F1\ntext é\ntext a\n", "a",
                            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindBox, HidesTheCursor) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "key Alt+F\ncursor c.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    // The box draws its block as a character cell, so the screen's own cursor has to be hidden.
    EXPECT_EQ(dir.read("c.txt"), "1 1 hidden 0 16\n");
}

// Esc puts back the text the box opened with; it shows the next time.
TEST(FindBox, EscRestoresThePreviousText) {
    test::TempDir dir;
    // "first" isn't in the script, so a search text is kept even when it isn't found. The screen
    // is captured between Esc and the last Alt+F, when no box is open.
    const auto result = test::runTape(dir, "key Alt+F\ntext first\nkey Enter\nkey Alt+F\ntext xyz\nkey Esc\n" +
                                               captureBefore + "key Alt+F\n" + capture);
    ASSERT_EQ(result.status, 0) << result.messages();
    expectBox(dir, withFindBox(dir, "first"));
}

// Whatever the outcome, the box vanishes; not found leaves all as it was.
TEST(FindBox, NotFoundLeavesTheEditorAsBefore) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "text abc\n" + captureBefore +
                                               "key Alt+F\ntext xyz\nkey Enter\nscreen box.txt\nattrs box_attrs.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    // The capture from before Alt+F is expected unaltered, so a leftover cell of the box or a
    // moved cursor line would fail.
    expectBox(dir, Grid(dir.read("before.txt"), dir.read("before_attrs.txt")));
    EXPECT_EQ(result.bells(), 1);
}

}  // namespace
