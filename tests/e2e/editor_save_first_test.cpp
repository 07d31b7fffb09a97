#include <gtest/gtest.h>

#include "e2e/editor_tape.h"
#include "support/tape_run.h"

namespace {

using editor_test::Grid;

const std::string captureBefore = "text abc\nscreen before.txt\nattrs before_attrs.txt\n";

// The box over the editor as it stood, with its shadow one row lower and
// one column right: the characters below the shadow stay, dimmed.
Grid withSaveFirstBox(const test::TempDir& dir) {
    Grid grid(dir.read("before.txt"), dir.read("before_attrs.txt"));
    grid.recolour(6, 29, 8, 53, 7)
        .put(5, 28, 12, "╔═══════════════════════╗")
        .put(6, 28, 12, "║                       ║")
        .put(7, 28, 12, "╚═══════════════════════╝")
        .put(6, 30, 15, "Save First? (Y/N/Esc)");
    return grid;
}

TEST(SaveFirstBox, PaintsTheBoxAndShadowCellForCell) {
    test::TempDir dir;
    const auto result =
        test::runTape(dir, captureBefore + "key Esc\nscreen box.txt\nattrs box_attrs.txt\ncursor c.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    editor_test::expectScreen(dir, withSaveFirstBox(dir), "box.txt", "box_attrs.txt");
    EXPECT_EQ(dir.read("c.txt"), "1 1 hidden 0 16\n");
}

// Keys other than Y, N and Esc, extended keys and the mouse leave the box up.
TEST(SaveFirstBox, IgnoresOtherKeysAndTheMouse) {
    test::TempDir dir;
    const auto result = test::runTape(dir, captureBefore +
                                               "key Esc\nkey a F2 Enter Alt+F Backspace\nmouse left\nkey Down\n"
                                               "screen box.txt\nattrs box_attrs.txt\nmouse none\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    editor_test::expectScreen(dir, withSaveFirstBox(dir), "box.txt", "box_attrs.txt");
}

TEST(SaveFirstBox, EscRemovesTheBoxAndChangesNothing) {
    test::TempDir dir;
    const auto result = test::runTape(dir, captureBefore + "key Esc\nkey Esc\nscreen box.txt\nattrs box_attrs.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    editor_test::expectScreen(dir, Grid(dir.read("before.txt"), dir.read("before_attrs.txt")), "box.txt",
                              "box_attrs.txt");
}

// N in either case ends the run at once: nothing after it is applied, and
// nothing is written.
struct EndCase {
    const char* name;
    const char* answer;
};

class SaveFirstAnswer : public testing::TestWithParam<EndCase> {};

TEST_P(SaveFirstAnswer, NEndsWithoutSaving) {
    test::TempDir dir;
    const auto result =
        test::runTape(dir, std::string("text abc\nkey Esc\nkey ") + GetParam().answer + "\nscreen after.txt\n");
    EXPECT_EQ(result.status, 0) << result.messages();
    EXPECT_FALSE(dir.exists("after.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveFirstAnswer,
                         testing::Values(EndCase{"lower_case", "n"}, EndCase{"upper_case", "N"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
