/*
 * Checks the screen that a fresh run shows before any key, against one built by hand in code. A
 * builder paints fixed texts onto an expected screen, and each test runs a short tape that dumps
 * the real screen to files in its own temporary directory, then compares the two as text. The
 * adapter cases share one expected picture and differ only in the options passed and the cursor
 * line; the two later tests vary the mouse option.
 */
#include <gtest/gtest.h>

#include "support/expected_screen.h"
#include "support/tape_run.h"

namespace {

// The first editor screen, placed text by text from the editor's layout
// table, then the text window of a new script on line 1.
test::ExpectedScreen firstEditorScreen(bool mouse) {
    // Later puts overwrite earlier ones, so whole strings and borders go down first and single
    // cells are recoloured or replaced after.
    test::ExpectedScreen s;
    s.put(1, 1, 30, "    Scriptroller! Editor Screen           ");
    s.put(1, 42, 31, " F1 Help  F2 Begin  F5 Load  F10 Save  ");
    s.put(25, 1, 31, " Mouse Present:            ");
    // "No " is padded to the width of "Yes" so that the same three cells, 17 to 19, take attribute
    // 30 in both cases.
    s.put(25, 17, 30, mouse ? "Yes" : "No ");
    s.put(25, 28, 31, "  Pos:      Line:         ");
    s.put(25, 54, 31, "    Filename:              ");
    s.put(25, 68, 30, "UNTITLED.TXT");
    s.put(2, 1, 15, "────────────────────┐");
    for (int row = 3; row <= 24; ++row) s.put(row, 21, 15, "│");
    s.put(24, 1, 15, "────────────────────┘");
    // Replaces the border cell from the loop above, so the rule of row 4, columns 1 to 20, joins
    // the border at column 21. It must come after that loop.
    s.put(4, 21, 15, "┤");
    s.put(3, 1, 14, " Valid Editor Keys:");
    s.put(4, 1, 15, "────────────────────");
    s.put(5, 1, 11, "↑, ↓, Pg Up, Pg Dn,");
    // Recolours only the commas of the string just placed: in "↑, ↓, Pg Up, Pg Dn," they fall at
    // columns 2, 5, 12 and 19.
    for (int column : {2, 5, 12, 19}) s.put(5, column, 15, ",");
    s.put(6, 1, 11, "Ins, Del, Backspace,");
    for (int column : {4, 9, 20}) s.put(6, column, 15, ",");
    s.put(7, 1, 11, "Home, End, & Escape.");
    s.put(7, 5, 15, ",").put(7, 10, 15, ", &").put(7, 20, 15, ".");
    s.put(9, 1, 11, "Ctrl+Home").put(9, 10, 15, "-Text Start");
    // Starts one column later than Ctrl+Home, being one character shorter, so both names end at
    // column 9 and the dashes line up at 10.
    s.put(10, 2, 11, "Ctrl+End").put(10, 10, 15, "-Text End");
    s.put(11, 2, 11, "   Alt+F").put(11, 10, 15, "-Find Text");
    s.put(12, 2, 11, "   Alt+D").put(12, 10, 15, "-Erase Line");
    s.put(13, 2, 11, "   Alt+I").put(13, 10, 15, "-Insrt Line");
    s.put(15, 1, 11, "F2").put(15, 3, 15, "-Begin Display At");
    s.put(16, 3, 15, " Current Line");
    s.put(17, 1, 11, "F3").put(17, 3, 15, "-Begin Display At");
    s.put(18, 3, 15, " First Line");
    s.put(20, 2, 11, "   F1").put(20, 7, 15, "-Help");
    s.put(21, 2, 11, "   F5").put(21, 7, 15, "-Load File");
    s.put(22, 2, 11, "  F10").put(22, 7, 15, "-Save File");
    s.put(23, 2, 11, "Alt+C").put(23, 7, 15, "-Configure");
    s.put(2, 58, 15, "┌──────────────────────");
    for (int row = 3; row <= 23; ++row) s.put(row, 58, 15, "│");
    s.put(24, 58, 15, "└──────────────────────");
    s.put(3, 60, 14, " Use During Display:");
    // Overwrites the plain border in column 58 on these rows, so it has to follow the loop that
    // draws it.
    for (int row : {4, 11, 14, 18, 21}) s.put(row, 58, 15, "├──────────────────────");
    s.put(5, 64, 11, "+").put(5, 65, 15, "-Increase Speed");
    s.put(6, 64, 11, "-").put(6, 65, 15, "-Decrease Speed");
    s.put(7, 61, 11, "Home").put(7, 65, 15, "-Maximum Speed");
    s.put(8, 61, 11, " End").put(8, 65, 15, "-Minimum Speed");
    s.put(9, 60, 11, "Space").put(9, 65, 15, "-Pause");
    s.put(10, 62, 11, "Esc").put(10, 65, 15, "-Exit To Editor");
    s.put(12, 60, 14, "These Mouse Buttons");
    s.put(13, 60, 14, "Work During Display:");
    s.put(15, 60, 11, " Left").put(15, 65, 15, "-Decrease Speed");
    s.put(16, 60, 11, "Right").put(16, 65, 15, "-Increase Speed");
    s.put(17, 60, 11, " Both").put(17, 65, 15, "-Pause Display");
    s.put(19, 59, 14, "Inside The Editor, Use");
    s.put(20, 59, 14, "These Mouse Buttons:");
    s.put(22, 59, 11, " Left").put(22, 64, 15, "-Begin At Current");
    s.put(23, 59, 11, "Right").put(23, 64, 15, "-Begin At First");
    // The frame fills columns 22 to 57, exactly between the left panel's border at 21 and the
    // right panel's at 58.
    s.put(2, 22, 7, "╔══════════════════════════════════╗");
    for (int row = 3; row <= 23; ++row) s.put(row, 22, 7, "║                                  ║");
    s.put(24, 22, 7, "╚══════════════════════════════════╝");
    // The window around line 1: filler and the top banner above, a blank bar, blank rows below.
    for (int row = 3; row <= 9; ++row) s.put(row, 24, 15, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    s.put(10, 24, 15, "▓▓▓▓▓▓▓╔═════════════════╗▓▓▓▓▓▓");
    s.put(11, 24, 15, "▓▓▓▓▓▓▓║   Top Of Text   ║▓▓▓▓▓▓");
    s.put(12, 24, 15, "═══════╩═════════════════╩══════");
    // The bar is 34 wide, columns 23 to 56, while text rows are 32 wide from column 24, so it also
    // covers the blank margin on either side. Its spaces matter because attributes are compared
    // too.
    s.put(13, 23, 31, std::string(34, ' '));
    for (int row = 14; row <= 23; ++row) s.put(row, 24, 15, std::string(32, ' '));
    // Fills the gaps left in the status row's labels, so it must come after them.
    s.put(25, 35, 30, "01").put(25, 46, 30, "0001");
    return s;
}

// One run of the program: the name becomes the test's suffix, and cursor holds the last two fields
// expected in the cursor file.
struct AdapterCase {
    const char* name;
    std::vector<std::string> options;
    const char* cursor;
};

class FirstEditorScreen : public testing::TestWithParam<AdapterCase> {};

TEST_P(FirstEditorScreen, MatchesTheLayoutCellForCell) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "screen s.txt\nattrs a.txt\ncursor c.txt\n", GetParam().options);
    ASSERT_EQ(result.status, 0) << result.messages();
    const auto expected = firstEditorScreen(true);
    EXPECT_EQ(dir.read("s.txt"), expected.screenText()) << test::firstDifference(expected.screenText(), dir.read("s.txt"));
    EXPECT_EQ(dir.read("a.txt"), expected.attrsText()) << test::firstDifference(expected.attrsText(), dir.read("a.txt"));
    EXPECT_EQ(dir.read("c.txt"), std::string("13 24 visible ") + GetParam().cursor + "\n");
}

// The first case passes no options, so it also pins the default adapter's cursor.
INSTANTIATE_TEST_SUITE_P(Adapters, FirstEditorScreen,
                         testing::Values(AdapterCase{"vga", {}, "0 16"},
                                         AdapterCase{"ega", {"--adapter", "ega"}, "1 8"},
                                         AdapterCase{"cga", {"--adapter", "cga"}, "0 7"},
                                         AdapterCase{"hercules", {"--adapter", "hercules"}, "0 12"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST has no parameter and runs once, outside the Adapters instances. Only the Yes/No
// field changes: the help on mouse buttons stays on screen.
TEST(FirstEditorScreen, WithoutAMouseDriverSaysNo) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "screen s.txt\nattrs a.txt\n", {"--mouse", "0"});
    ASSERT_EQ(result.status, 0);
    const auto expected = firstEditorScreen(false);
    EXPECT_EQ(dir.read("s.txt"), expected.screenText()) << test::firstDifference(expected.screenText(), dir.read("s.txt"));
    EXPECT_EQ(dir.read("a.txt"), expected.attrsText());
}

// A negative count must still read as "Yes"; only zero is expected to give "No ".
TEST(FirstEditorScreen, AMouseReportingMinusOneButtonsIsPresent) {
    test::TempDir dir;
    test::runTape(dir, "screen s.txt\n", {"--mouse", "-1"});
    EXPECT_EQ(dir.read("s.txt"), firstEditorScreen(true).screenText());
}

}  // namespace
