#include <gtest/gtest.h>

#include "e2e/editor_tape.h"
#include "support/expected_screen.h"
#include "support/tape_run.h"

namespace {

using editor_test::EditorView;
using editor_test::expectScreen;

std::string repeated(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// A row of keys: the names go first as one string in their colour, spaces
// between them included, then the descriptions over those spaces.
void keyRow(test::ExpectedScreen& page, int row, std::uint8_t attribute, std::string_view first, int firstColumn,
            std::string_view firstText, int firstTextColumn, std::string_view second = {}, int secondColumn = 0,
            std::string_view secondText = {}, int secondTextColumn = 0) {
    page.put(row, firstColumn, attribute, first);
    if (!second.empty()) {
        page.recolour(row, firstColumn, row, secondColumn - 1, attribute);
        page.put(row, secondColumn, attribute, second);
        page.put(row, secondTextColumn, 15, secondText);
    }
    page.put(row, firstTextColumn, 15, firstText);
}

test::ExpectedScreen helpPage() {
    test::ExpectedScreen page;
    page.put(1, 1, 15, "╔" + repeated("═", 78) + "╗");
    for (int row = 2; row <= 24; ++row) page.put(row, 1, 15, "║" + std::string(78, ' ') + "║");
    page.put(25, 1, 15, "╚" + repeated("═", 78) + "╝");
    for (const int row : {3, 5, 17, 19}) page.put(row, 1, 15, "╟" + repeated("─", 78) + "╢");
    page.recolour(2, 2, 2, 79, 31).put(2, 31, 31, "ScriptRoller! Help");
    page.recolour(4, 2, 4, 79, 14).put(4, 9, 14, "When you are inside the editor the following keys will function:");
    page.recolour(18, 2, 18, 79, 14)
        .put(18, 4, 14, "When you are displaying ScriptRoller messages the following keys function:");
    keyRow(page, 6, 11, "↑", 8, " - Moves display up 1 line.", 9, "Ctrl-Home", 41, " - Moves to first text line.", 50);
    keyRow(page, 7, 11, "↓", 8, " - Moves display down 1 line.", 9, "Ctrl-End", 42, " - Moves to last text line.", 50);
    keyRow(page, 8, 11, "Pg Up", 4, " - Moves display up 25 lines.", 9, "Alt-I", 45, " - Inserts a new line.", 50);
    keyRow(page, 9, 11, "Pg Dn", 4, " - Moves display down 25 lines.", 9, "Alt-D", 45, " - Deletes current line.", 50);
    keyRow(page, 10, 11, "Home", 5, " - Moves to start of the line.", 9, "Alt-F", 45, " - Performs a text search.", 50);
    keyRow(page, 11, 11, "End", 6, " - Moves to end of the line.", 9, "F2", 48, " - Begins display at current.", 50);
    keyRow(page, 12, 11, "Ins", 6, " - Toggle Typeover on/off.", 9, "F3", 48, " - Begins display at first.", 50);
    keyRow(page, 13, 11, "Del", 6, " - Delete to right of cursor.", 9, "F5", 48, " - Load text file from disk.", 50);
    keyRow(page, 14, 11, "BackSp", 3, " - Delete to left of cursor.", 9, "F10", 47, " - Save text file to disk.", 50);
    keyRow(page, 15, 13, "Left Mouse Button (or F2)", 6, " - Begins ScriptRoller display at current line.", 31);
    keyRow(page, 16, 13, "Right Mouse Button (or F3)", 5, " - Begins ScriptRoller display at first line.", 31);
    keyRow(page, 20, 11, "+/→/↑", 3, " - Speeds up display.", 8, "Home", 46, " - Displays at maximum speed.", 50);
    keyRow(page, 21, 11, "-/←/↓", 3, " - Slows down display.", 8, "End", 47, " - Displays at minimum speed.", 50);
    keyRow(page, 22, 11, "Space", 3, " - Pause display.", 8, "Esc", 47, " - Exits to editor.", 50);
    keyRow(page, 23, 13, "Left Mouse Button", 3, " - Slows display.", 20, "Right Mouse Button", 40,
           " - Speeds up display.", 58);
    keyRow(page, 24, 13, "Both Buttons Simultaneously", 6, " - Pause Display (Either button to resume).", 33);
    page.put(25, 27, 15, "░▒▓").put(25, 30, 14, " Press Esc To Exit ").put(25, 37, 140, "Esc").put(25, 49, 15, "▓▒░");
    return page;
}

TEST(HelpScreen, PaintsThePageCellForCell) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "text abc\nkey F1\nscreen h.txt\nattrs a.txt\ncursor c.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    expectScreen(dir, helpPage(), "h.txt", "a.txt");
    EXPECT_EQ(dir.read("c.txt"), "1 1 hidden 0 16\n");
}

// Only Esc leaves: other keys are read and dropped, the mouse is not looked at.
TEST(HelpScreen, IgnoresOtherKeysAndTheMouse) {
    test::TempDir dir;
    const auto result = test::runTape(dir,
                                      "key F1\nkey F1 Enter Up x Alt+F\nmouse left\nkey Down\nmouse both\nkey a\n"
                                      "screen h.txt\nattrs a.txt\nmouse none\nkey Esc\nscreen e.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    expectScreen(dir, helpPage(), "h.txt", "a.txt");
    const EditorView view(dir.read("e.txt"));
    EXPECT_EQ(view.row(0), editor_test::row32(""));
    EXPECT_EQ(view.line(), 1);
}

// Back in the editor on the same line, at column 1 with typeover on.
TEST(HelpScreen, EscReturnsToTheSameLineAtColumn1InTypeover) {
    test::TempDir dir;
    const auto result = test::runTape(
        dir, "key Down\nkey Down\ntext abc\nkey Ins\nkey F1\nkey Esc\nscreen s.txt\ncursor c.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    const EditorView view(dir.read("s.txt"));
    EXPECT_EQ(view.line(), 3);
    EXPECT_EQ(view.pos(), 1);
    EXPECT_EQ(view.row(0), editor_test::row32("abc"));
    EXPECT_EQ(dir.read("c.txt"), "13 24 visible 0 16\n");
}

}  // namespace
