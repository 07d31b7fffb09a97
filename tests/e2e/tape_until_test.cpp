#include <gtest/gtest.h>

#include "e2e/display_fixture.h"

namespace {

struct UntilCase {
    const char* name;
    std::string tape;
    std::int64_t escAtOrAfterNs;  // the Esc is read at the first band poll from this moment
};

class TapeUntil : public testing::TestWithParam<UntilCase> {};

// until waits for a moment of machine time, not a length: a series of them
// keeps in step however late each applies; one already past waits nothing.
TEST_P(TapeUntil, LetsTheProgramRunToAMomentOfMachineTime) {
    const UntilCase& c = GetParam();
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    dir.write("SETUP.DAT", display_test::setupFile(2, 0, 50));
    const auto result =
        display_test::runScript(dir, {{"one line", "two lines"}, 11, {}, {}}, "key F2\n" + c.tape + "key Esc\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    ASSERT_GE(result.displayPollsNs.size(), 2u);
    EXPECT_GE(result.displayPollsNs.back(), c.escAtOrAfterNs);
    EXPECT_LT(*(result.displayPollsNs.end() - 2), c.escAtOrAfterNs);
}

INSTANTIATE_TEST_SUITE_P(
    Tapes, TapeUntil,
    testing::Values(UntilCase{"to_a_moment", "until 1500\n", 1'500'000'000},
                    UntilCase{"a_series_keeps_its_moments", "until 700\nuntil 1400\nuntil 2100\n", 2'100'000'000},
                    UntilCase{"a_moment_past_waits_nothing", "wait 1000\nuntil 500\n", 1'000'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapeUntil, TakesMilliseconds) {
    test::TempDir dir;
    for (const char* line : {"until", "until x", "until -5", "until 10ms"}) {
        const auto result = test::runTape(dir, std::string(line) + "\n");
        EXPECT_EQ(result.status, 2) << line;
        EXPECT_EQ(result.messages(), "scriptroller: tape line 1: until takes milliseconds\n") << line;
    }
}

}  // namespace
