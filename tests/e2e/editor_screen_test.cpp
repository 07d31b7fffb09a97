#include <gtest/gtest.h>

#include "support/adapter_cases.h"
#include "support/golden_screen.h"
#include "support/tape_run.h"

namespace {

// The first editor screen: the layout and the window of a new script on
// line 1, cell for cell, on every adapter; the cursor a block in the
// adapter's own shape at the start of the current line.
class FirstEditorScreen : public testing::TestWithParam<test::AdapterCase> {};

TEST_P(FirstEditorScreen, MatchesTheCommittedScreen) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "screen s.txt\nattrs a.txt\ncursor c.txt\n", GetParam().options);
    ASSERT_EQ(result.status, 0) << result.messages();
    test::expectGoldenScreen("editor_first", dir.read("s.txt"), dir.read("a.txt"));
    EXPECT_EQ(dir.read("c.txt"), std::string("13 24 visible ") + GetParam().blockCursor + "\n");
}

INSTANTIATE_TEST_SUITE_P(Adapters, FirstEditorScreen, testing::ValuesIn(test::everyAdapter()), test::adapterName);

TEST(FirstEditorScreen, WithoutAMouseDriverSaysNo) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "screen s.txt\nattrs a.txt\n", {"--mouse", "0"});
    ASSERT_EQ(result.status, 0);
    test::expectGoldenScreen("editor_first_no_mouse", dir.read("s.txt"), dir.read("a.txt"));
}

TEST(FirstEditorScreen, AMouseReportingMinusOneButtonsIsPresent) {
    test::TempDir dir;
    test::runTape(dir, "screen s.txt\nattrs a.txt\n", {"--mouse", "-1"});
    test::expectGoldenScreen("editor_first", dir.read("s.txt"), dir.read("a.txt"));
}

}  // namespace
