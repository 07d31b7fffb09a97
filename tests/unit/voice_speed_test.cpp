/*
 * Checks the arithmetic that turns a speaker's progress into a scroll delay, with fixed numbers
 * and no clock, sound or display. One group of tests converts between delay and lines a second in
 * both directions, for one set of VGA timings. A table then feeds positions and speeds to the pace
 * decision, and the last table fits a speaking rate to timed positions. The pace table takes its
 * reference delay from the same conversion, so an error there moves its bounds too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/pace.h"
#include "voice/speaking_rate.h"
#include "voice/speed_controller.h"

namespace {

// VGA with draw size 2 and smoothing 10: a delay unit of 25 lines at
// 31469 lines a second, a 38400-byte block copy, RetraceDelay(10) a line.
const voice::BandTiming vga{21, 25.0 / 31469.0, 38400 * 500e-9, 11 * 25.0 / 31469.0};

TEST(DelayForSpeed, GivesBackTheDelayOfAnySpeedItCanRoll) {
    // The comparison is exact, so the inverse must land on the very step it came from, not merely
    // near it.
    for (double delay = services::DelayMin; delay <= services::DelayMax; delay += services::DelayStep) {
        EXPECT_EQ(voice::delayForSpeed(1.0 / voice::lineSecondsAt(delay, vga), vga), delay) << delay;
    }
    EXPECT_NEAR(voice::lineSecondsAt(0, vga), 21 * 0.0192 + 11 * 25.0 / 31469.0, 1e-9);
    // The factor is 101, not 100: a delay above zero costs one unit more than its number in each
    // of the 21 steps, while delay 0 costs none. Here that adds about 1.68 s to a line of 0.41 s.
    EXPECT_NEAR(voice::lineSecondsAt(100, vga) - voice::lineSecondsAt(0, vga), 21 * 101 * 25.0 / 31469.0, 1e-9);
}

// Even delay 0 gives only about 2.4 lines a second, so 100 is out of reach. Zero and negative
// speeds have no usable time per line and must give the slowest delay.
TEST(DelayForSpeed, HoldsAtTheBounds) {
    EXPECT_EQ(voice::delayForSpeed(100.0, vga), services::DelayMin);
    EXPECT_EQ(voice::delayForSpeed(0.01, vga), services::DelayMax);
    EXPECT_EQ(voice::delayForSpeed(0.0, vga), services::DelayMax);
    EXPECT_EQ(voice::delayForSpeed(-1.0, vga), services::DelayMax);
}

struct PaceCase {
    const char* name;
    // Filled by position: the display's line, the speaker's line, lines a second, two times that
    // differ only in the row for talk of something else, and a skip flag most rows leave out.
    voice::Following following;
    bool hold;
    double lowest;  // the delay lies from lowest to highest
    double highest;
    bool redraw = false;
};

class Pace : public testing::TestWithParam<PaceCase> {};

TEST_P(Pace, FollowsTheSpeaker) {
    const PaceCase& c = GetParam();
    const voice::Pace pace = voice::paceFor(c.following, vga);
    EXPECT_EQ(pace.hold, c.hold);
    EXPECT_EQ(pace.redraw, c.redraw);
    // A held pace has no delay to check, so the zeros in the holding rows are fillers.
    if (c.hold) return;
    EXPECT_GE(pace.delay, c.lowest);
    EXPECT_LE(pace.delay, c.highest);
}

// 0.45 lines a second is about 150 words a minute.
const double speakers = voice::delayForSpeed(0.45, vga);

// Flag and gap both count: a flagged gap of 2.5 lines redraws, a flagged 1.9 rolls, and 5 lines
// without the flag roll at delay 0.
INSTANTIATE_TEST_SUITE_P(
    Following, Pace,
    testing::Values(
        PaceCase{"level_goes_at_the_speakers_pace", {20.0, 20.0, 0.45, 0.2, 0.2}, false, speakers, speakers},
        PaceCase{"a_little_behind_goes_faster", {20.0, 20.3, 0.45, 0.2, 0.2}, false, 0, speakers - 5},
        PaceCase{"a_little_ahead_goes_slower", {20.3, 20.0, 0.45, 0.2, 0.2}, false, speakers + 5, 500},
        PaceCase{"far_behind_catches_up_at_the_fastest", {20.0, 25.0, 0.45, 0.2, 0.2}, false, 0, 0},
        // A skip the words heard have shown: the picture is redrawn there,
        // unless the gap is one the fastest speed closes soon.
        PaceCase{"a_skip_is_redrawn", {20.0, 22.5, 0.45, 0.2, 0.2, true}, false, 0, 0, true},
        PaceCase{"a_short_skip_rolls_at_the_fastest", {20.0, 21.9, 0.45, 0.2, 0.2, true}, false, 0, 0, false},
        PaceCase{"before_the_first_word_it_rolls_to_the_first_line",
                 {20.0, 25.0, 0.45, 0.2, 0.2, false},
                 false,
                 0,
                 0,
                 false},
        PaceCase{"far_ahead_holds", {21.0, 20.0, 0.45, 0.2, 0.2}, true, 0, 0},
        PaceCase{"silent_and_level_holds", {20.0, 20.0, 0.45, 1.6, 1.6}, true, 0, 0},
        PaceCase{"silent_and_behind_closes_the_gap", {20.0, 20.5, 0.45, 3.0, 3.0}, false, 0, 500},
        PaceCase{"stopping_slows", {20.0, 20.0, 0.45, 1.1, 1.1}, false, speakers + 5, 500},
        PaceCase{"talking_of_something_else_holds", {20.0, 20.0, 0.45, 0.2, 2.0}, true, 0, 0},
        PaceCase{"a_slow_speaker_just_ahead_holds", {20.2, 20.0, 0.05, 0.2, 0.2}, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
    const char* name;
    std::vector<voice::SpokenAt> recent;
    double rate;
};

class SpeakingRate : public testing::TestWithParam<RateCase> {};

TEST_P(SpeakingRate, IsTheSlopeOfTheRecentPositions) {
    // The 0.45 is the rate to fall back on, returned when the positions are too few or span too
    // little time.
    EXPECT_NEAR(voice::speakingRate(GetParam().recent, 0.45), GetParam().rate, 1e-9);
}

// In the ten-second row the position at 0 s is dropped, leaving 0.4 lines over 2 s, or 0.2; kept,
// it would pull the slope to nearly 1.
INSTANTIATE_TEST_SUITE_P(
    Positions, SpeakingRate,
    testing::Values(
        RateCase{"nothing_yet", {}, 0.45}, RateCase{"two_words_are_too_few", {{1.0, 20.0}, {3.0, 21.0}}, 0.45},
        RateCase{"less_than_a_second_is_too_short", {{1.0, 20.0}, {1.4, 20.2}, {1.9, 20.4}}, 0.45},
        RateCase{"steady", {{1.0, 20.0}, {2.0, 20.5}, {3.0, 21.0}, {4.0, 21.5}}, 0.5},
        RateCase{"only_the_last_ten_seconds", {{0.0, 0.0}, {20.0, 20.0}, {21.0, 20.2}, {22.0, 20.4}}, 0.2},
        RateCase{"no_faster_than_the_fastest", {{1.0, 20.0}, {2.0, 25.0}, {3.0, 30.0}}, voice::fastestRate},
        RateCase{"no_slower_than_the_slowest", {{1.0, 20.0}, {2.0, 20.0}, {3.0, 20.0}}, voice::slowestRate}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
