#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "e2e/display_fixture.h"
#include "host/common/pbm.h"

// A presentation remote sends Page Up and Page Down for its arrows and B or
// . for its blank-screen button. While the display rolls they act exactly as
// the speed keys and the Space pause: the pictures prove it by how far they
// scroll in a second of virtual time.
namespace {

using display_test::Kind;

std::vector<std::string> distinctLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back("clicker line " + std::to_string(i) + " {" + std::string(i % 9, '#'));
    return lines;
}

// How many pixel rows the later picture has moved up against the earlier
// one: the smallest shift at which every row that both show with ink agrees.
// The bottom rows of the later picture may hold a band not yet moved, so
// they are left out. -1 when no shift fits.
int scrolledRows(const std::string& earlierPbm, const std::string& laterPbm, int bandRows) {
    const host::Bitmap earlier = host::parsePbm(earlierPbm).value();
    const host::Bitmap later = host::parsePbm(laterPbm).value();
    const auto same = [](std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    };
    const auto blank = [](std::span<const std::uint8_t> row) {
        return std::all_of(row.begin(), row.end(), [](std::uint8_t byte) { return byte == 0; });
    };
    for (int shift = 0; shift < earlier.height - bandRows; ++shift) {
        bool fits = true;
        bool ink = false;
        for (int y = 0; fits && y + shift < earlier.height - bandRows; ++y) {
            fits = same(later.row(y), earlier.row(y + shift));
            ink = ink || !blank(later.row(y));
        }
        if (fits && ink) return shift;
    }
    return -1;
}

// The time of one band on VGA at draw size 2 with no smoothing.
double bandSeconds(double delay) {
    return static_cast<double>(display_test::delayNs(Kind::Vga, static_cast<int>(std::nearbyint(delay))) +
                               display_test::copyNs(Kind::Vga)) /
           1e9;
}

struct Prepared {
    test::TempDir dir;
    explicit Prepared(double delay) {
        dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
        dir.write("SETUP.DAT", display_test::setupFile(2, 0, delay));
    }
};

struct SpeedRun {
    std::string early;
    std::string late;
    double finalDelay;
};

constexpr int measureMs = 3000;

// One key per band from the first, then two pictures measureMs apart.
SpeedRun runKeys(double startDelay, const std::string& key, int presses) {
    Prepared prepared(startDelay);
    std::string tape = "key F2\n";
    for (int i = 0; i < presses; ++i) tape += "key " + key + "\n";
    tape += "wait 1500\npicture a.pbm\nwait " + std::to_string(measureMs) + "\npicture b.pbm\nkey Esc\n";
    const auto result = display_test::runScript(prepared.dir, {distinctLines(), 11, {}, {}}, tape);
    EXPECT_EQ(result.status, 0) << result.diagnostics;
    return {prepared.dir.read("a.pbm"), prepared.dir.read("b.pbm"), result.defaultDelay};
}

struct ClickerSpeedCase {
    const char* name;
    double startDelay;
    const char* clickerKey;
    const char* keyboardKey;
    int presses;
    double finalDelay;
};

void PrintTo(const ClickerSpeedCase& c, std::ostream* out) { *out << c.name; }

class ClickerSpeed : public testing::TestWithParam<ClickerSpeedCase> {};

TEST_P(ClickerSpeed, ScrollsAsTheSpeedKeyDoes) {
    const ClickerSpeedCase& c = GetParam();
    const SpeedRun clicker = runKeys(c.startDelay, c.clickerKey, c.presses);
    const SpeedRun keyboard = runKeys(c.startDelay, c.keyboardKey, c.presses);
    EXPECT_EQ(clicker.finalDelay, c.finalDelay);
    EXPECT_EQ(keyboard.finalDelay, c.finalDelay);
    EXPECT_EQ(display_test::pictureDifference(keyboard.early, clicker.early), "");
    EXPECT_EQ(display_test::pictureDifference(keyboard.late, clicker.late), "");

    // Rows per second measured from the pictures against the rate the delay gives.
    const int rows = scrolledRows(clicker.early, clicker.late, 2);
    ASSERT_GE(rows, 0) << "the pictures do not line up at any shift";
    const double bands = measureMs / 1000.0 / bandSeconds(c.finalDelay);
    EXPECT_GE(rows, 2 * static_cast<int>(std::floor(bands)));
    EXPECT_LE(rows, 2 * static_cast<int>(std::ceil(bands)));
    const double startBands = measureMs / 1000.0 / bandSeconds(c.startDelay);
    if (c.finalDelay != c.startDelay) {
        EXPECT_GT(std::abs(rows - 2 * startBands), 2.0) << "the speed did not change";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ClickerSpeed,
                         testing::Values(ClickerSpeedCase{"page_down_is_plus", 100, "PgDn", "+", 10, 50},
                                         ClickerSpeedCase{"page_up_is_minus", 100, "PgUp", "-", 10, 150},
                                         ClickerSpeedCase{"page_down_stops_at_the_fastest", 20, "PgDn", "+", 8, 0},
                                         ClickerSpeedCase{"page_up_stops_at_the_slowest", 300, "PgUp", "-", 45, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PauseRun {
    std::string atPause;
    std::string afterWait;
    std::string afterResume;
    std::string line;
};

// Pauses on the sixth band and waits; then either resumes with another key
// and rolls a second, or leaves with Esc.
PauseRun runPause(const std::string& pauseKey, bool resume) {
    Prepared prepared(50);
    std::string tape = "key F2\n";
    for (int i = 0; i < 5; ++i) tape += "key Ins\n";
    tape += "key " + pauseKey + "\npicture a.pbm\nwait 2000\npicture b.pbm\n";
    tape += resume ? "key x\nwait 1000\npicture c.pbm\nkey Esc\n" : "key Esc\n";
    tape += "screen s.txt\n";
    const auto result = display_test::runScript(prepared.dir, {distinctLines(), 11, {}, {}}, tape);
    EXPECT_EQ(result.status, 0) << result.diagnostics;
    return {prepared.dir.read("a.pbm"), prepared.dir.read("b.pbm"),
            prepared.dir.exists("c.pbm") ? prepared.dir.read("c.pbm") : "",
            display_test::lineValue(prepared.dir.read("s.txt"))};
}

class ClickerPause : public testing::TestWithParam<const char*> {};

TEST_P(ClickerPause, StandsAndResumesAsSpaceDoes) {
    const PauseRun clicker = runPause(GetParam(), true);
    const PauseRun space = runPause("Space", true);
    EXPECT_EQ(clicker.atPause, clicker.afterWait) << "the picture moved during the pause";
    EXPECT_EQ(display_test::pictureDifference(space.atPause, clicker.atPause), "");
    EXPECT_EQ(display_test::pictureDifference(space.afterWait, clicker.afterWait), "");
    EXPECT_EQ(display_test::pictureDifference(space.afterResume, clicker.afterResume), "");
    // After the resuming key the display rolls at its speed again. The
    // tape's wait begins at the next band's poll, so the paused band's own
    // step comes on top of the second's.
    const int rows = scrolledRows(clicker.afterWait, clicker.afterResume, 2);
    const double bands = 1.0 / bandSeconds(50);
    EXPECT_GE(rows, 2 * (static_cast<int>(std::floor(bands)) + 1));
    EXPECT_LE(rows, 2 * (static_cast<int>(std::ceil(bands)) + 1));
}

TEST_P(ClickerPause, EscInThePauseReturnsAtTheRisingLine) {
    const PauseRun clicker = runPause(GetParam(), false);
    const PauseRun space = runPause("Space", false);
    EXPECT_EQ(clicker.line, "0001");
    EXPECT_EQ(clicker.line, space.line);
}

INSTANTIATE_TEST_SUITE_P(Keys, ClickerPause, testing::Values("B", "b", "."), [](const auto& info) {
    return std::string(info.param[0] == '.' ? "full_stop" : info.param[0] == 'B' ? "capital_b" : "small_b");
});

}  // namespace
