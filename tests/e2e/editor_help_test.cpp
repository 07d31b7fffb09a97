/*
 * Opens the help screen with F1 and checks what it shows, which keys it ignores and how Esc leaves
 * it. The screen is compared with a stored one, and the editor's view and cursor are read after
 * the return.
 */
#include <gtest/gtest.h>

#include "e2e/editor_tape.h"
#include "support/adapter_cases.h"
#include "support/golden_screen.h"
#include "support/tape_run.h"

namespace {

using editor_test::EditorView;

class HelpScreen : public testing::TestWithParam<test::AdapterCase> {};

TEST_P(HelpScreen, MatchesTheCommittedScreen) {
    test::TempDir dir;
    const auto result =
        test::runTape(dir, "text abc\nkey F1\nscreen h.txt\nattrs a.txt\ncursor c.txt\n", GetParam().options);
    ASSERT_EQ(result.status, 0) << result.messages();
    // One stored screen serves all adapters, so text and attributes must agree between them; just
    // the cursor's shape comes from the case.
    test::expectGoldenScreen("help", dir.read("h.txt"), dir.read("a.txt"));
    EXPECT_EQ(dir.read("c.txt"), std::string("1 1 hidden ") + GetParam().blockCursor + "\n");
}

INSTANTIATE_TEST_SUITE_P(Adapters, HelpScreen, testing::ValuesIn(test::everyAdapter()), test::adapterName);

// Only Esc leaves: other keys are read and dropped, the mouse is not looked at.
TEST(HelpScreen, IgnoresOtherKeysAndTheMouse) {
    test::TempDir dir;
    const auto result = test::runTape(dir,
                                      "key F1\nkey F1 Enter Up x Alt+F\nmouse left\nkey Down\nmouse both\nkey a\n"
                                      "screen h.txt\nattrs a.txt\nmouse none\nkey Esc\nscreen e.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    test::expectGoldenScreen("help", dir.read("h.txt"), dir.read("a.txt"));
    // A blank first line shows that x, Enter, Down and a never reached the script.
    const EditorView view(dir.read("e.txt"));
    EXPECT_EQ(view.row(0), editor_test::row32(""));
    EXPECT_EQ(view.line(), 1);
}

// Back in the editor on the same line, at column 1 with typeover on.
TEST(HelpScreen, EscReturnsToTheSameLineAtColumn1InTypeover) {
    test::TempDir dir;
    // Ins and the text come first, so column 1 and the typeover cursor checked below are the work
    // of the return, not leftovers.
    const auto result =
        test::runTape(dir, "key Down\nkey Down\ntext abc\nkey Ins\nkey F1\nkey Esc\nscreen s.txt\ncursor c.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    const EditorView view(dir.read("s.txt"));
    EXPECT_EQ(view.line(), 3);
    EXPECT_EQ(view.pos(), 1);
    EXPECT_EQ(view.row(0), editor_test::row32("abc"));
    EXPECT_EQ(dir.read("c.txt"), "13 24 visible 0 16\n");
}

}  // namespace
