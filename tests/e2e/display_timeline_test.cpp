// The display on a host that wakes late from its sleeps, as a visible host
// on a loaded machine does: the time lost is made up over the waits that
// follow, so the bands keep the pace they have on a host that is always on
// time, served or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "e2e/display_fixture.h"

namespace {

constexpr std::int64_t ms = 1'000'000;

// The times of the display's polls, each from the first band's.
std::vector<std::int64_t> bandTimes(const display_test::RunResult& result) {
    std::vector<std::int64_t> times;
    for (const std::int64_t at : result.displayPollsNs) times.push_back(at - result.displayPollsNs.front());
    return times;
}

TEST(DisplayTimeline, BandsKeepTheirPaceOnAHostThatWakesLate) {
    struct Row {
        const char* name;
        std::function<std::int64_t(int)> lateNs;
        std::int64_t latestNs;  // the most one sleep wakes late
        bool served;
    };
    const Row rows[] = {
        {"every_wake_up_a_millisecond_late", [](int) { return 1 * ms; }, 1 * ms, false},
        {"one_wake_up_in_seven_eight_milliseconds_late", [](int sleep) { return sleep % 7 == 3 ? 8 * ms : 0; }, 8 * ms,
         false},
        {"served_and_every_wake_up_a_millisecond_late", [](int) { return 1 * ms; }, 1 * ms, true},
    };
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    // A band waits 10 delay units and its block copy; no wait per line.
    dir.write("SETUP.DAT", display_test::setupFile(2, 0, 10));
    std::vector<std::string> lines;
    for (int line = 1; line <= 12; ++line) lines.push_back("Line " + std::to_string(line) + " of the talk");
    const std::string tape = "key F3\nwait 4000\nkey Esc\n";

    display_test::ScriptRun punctual{lines, 11, {}, {}};
    punctual.lateNs = [](int) { return 0; };
    const auto onTime = display_test::runScript(dir, punctual, tape);
    ASSERT_EQ(onTime.status, 0) << onTime.diagnostics;
    const auto expected = bandTimes(onTime);
    ASSERT_GE(expected.size(), 100u);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        display_test::ScriptRun late{lines, 11, {}, {}};
        late.lateNs = row.lateNs;
        late.served = row.served;
        const auto result = display_test::runScript(dir, late, tape);
        ASSERT_EQ(result.status, 0) << result.diagnostics;
        const auto times = bandTimes(result);
        ASSERT_GE(times.size(), 100u);
        const std::size_t bands = std::min(times.size(), expected.size());
        std::int64_t furthest = 0;
        for (std::size_t band = 0; band < bands; ++band) {
            furthest = std::max(furthest, std::abs(times[band] - expected[band]));
        }
        // A host that let the lateness add up would be a millisecond or more behind per band.
        EXPECT_LE(furthest, row.latestNs) << "over " << bands << " bands";
    }
}

}  // namespace
