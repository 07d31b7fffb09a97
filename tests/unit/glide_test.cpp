/*
 * Checks how a picture that scrolls in whole steps is shown gliding: the display is shifted by the
 * part of the last step still to come. glideShiftPx is tested first from hand-built inputs, then
 * the timeline of block copies, waits and key polls, from which the length of a step is foreseen.
 * nextGlideShift joins the two and carries a state from call to call. The last cases turn a copy's
 * offsets into picture rows.
 */
#include <gtest/gtest.h>

#include <limits>

#include "host/common/glide.h"
#include "machine/scroll_timeline.h"

namespace {

constexpr std::int64_t ms = 1'000'000;

struct ShiftCase {
    const char* name;
    host::GlideInput input;
    int expectedPx;
};

void PrintTo(const ShiftCase& c, std::ostream* out) { *out << c.name; }

// Builds an input whose last step was elapsedNs ago. The step stands at 1000 ms rather than 0, so
// the case at -5 ms still has a positive clock reading of 995 ms.
host::GlideInput at(std::int64_t elapsedNs, std::int64_t periodNs, int rows, double scale) {
    host::GlideInput input;
    input.lastStepNs = 1000 * ms;
    input.nowNs = input.lastStepNs + elapsedNs;
    input.periodNs = periodNs;
    input.stepRows = rows;
    input.pixelsPerRow = scale;
    return input;
}

host::GlideInput with(host::GlideInput input, bool standing, int ceiling = std::numeric_limits<int>::max()) {
    input.standing = standing;
    input.ceilingPx = ceiling;
    return input;
}

class GlideShift : public testing::TestWithParam<ShiftCase> {};

TEST_P(GlideShift, IsThePartOfTheStepStillToCome) {
    const ShiftCase& c = GetParam();
    EXPECT_EQ(host::glideShiftPx(c.input), c.expectedPx);
}

// The shift is rows times scale times the part of the period left: 4 rows at 1.0 with 25 of 100 ms
// gone leave 3. At the step itself it is cut down, not rounded, so 4.5 gives 4 and 0.75 gives 0.
// Ten ms into 8 pixels 7.2 remain, so there the ceiling of 5 decides.
INSTANTIATE_TEST_SUITE_P(
    Bounds, GlideShift,
    testing::Values(
        // 2 rows at 2.25 pixels a row: 4.5 pixels, of which 4 can be shown.
        ShiftCase{"at_the_step_the_whole_step_in_whole_pixels", at(0, 100 * ms, 2, 2.25), 4},
        ShiftCase{"a_whole_number_of_pixels_is_shown_whole", at(0, 100 * ms, 2, 3.0), 6},
        ShiftCase{"halfway_half_the_step", at(50 * ms, 100 * ms, 4, 2.0), 4},
        ShiftCase{"a_quarter_in_three_quarters_left", at(25 * ms, 100 * ms, 4, 1.0), 3},
        ShiftCase{"rounds_to_the_nearest_pixel", at(10 * ms, 100 * ms, 2, 2.25), 4},
        ShiftCase{"just_before_the_next_step_nothing_left", at(99 * ms, 100 * ms, 2, 2.25), 0},
        ShiftCase{"at_the_period_exactly_zero", at(100 * ms, 100 * ms, 3, 2.25), 0},
        ShiftCase{"a_late_step_stands_at_zero", at(500 * ms, 100 * ms, 3, 2.25), 0},
        ShiftCase{"a_time_before_the_step_shows_the_step", at(-5 * ms, 100 * ms, 2, 2.25), 4},
        ShiftCase{"below_one_pixel_a_step_shows_nothing", at(0, 100 * ms, 1, 0.75), 0},
        ShiftCase{"paused_exactly_zero", with(at(0, 100 * ms, 2, 2.25), true), 0},
        ShiftCase{"no_rows_moved_zero", at(0, 100 * ms, 0, 2.25), 0}, ShiftCase{"no_period_zero", at(0, 0, 2, 2.25), 0},
        ShiftCase{"no_scale_zero", at(0, 100 * ms, 2, 0.0), 0},
        ShiftCase{"never_above_what_the_step_showed", with(at(10 * ms, 100 * ms, 4, 2.0), false, 5), 5},
        ShiftCase{"a_ceiling_of_zero_holds_zero", with(at(0, 100 * ms, 4, 2.0), false, 0), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every draw size at every speed: the shift falls from the whole step to
// nothing across the period, never rises, and never exceeds the step.
struct Stepping {
    int rows;
    double lineRate;  // of the adapter's graphics mode
    // The block copy's share of the period, and all of it at delay 0. 19.2 ms is 480 rows of 80
    // bytes at 500 ns a byte.
    std::int64_t copyNs;
    double scale;  // 1080 screen lines over the picture's height
};

TEST(GlideShift, FallsSteadilyAcrossEveryStep) {
    const Stepping steppings[] = {
        {1, 31469, 19'200'000, 1080 / 480.0}, {2, 31469, 19'200'000, 1080 / 480.0},
        {3, 31469, 19'200'000, 1080 / 480.0}, {1, 21850, 14'000'000, 1080 / 350.0},
        {2, 21850, 14'000'000, 1080 / 350.0}, {3, 21850, 14'000'000, 1080 / 350.0},
        {2, 15700, 8'152'000, 1080 / 200.0},  {4, 18430, 16'203'000, 1080 / 348.0},
    };
    constexpr std::int64_t frameNs = 1'000'000'000 / 60;
    for (const Stepping& s : steppings) {
        for (int delay = 0; delay <= 500; delay += 5) {
            // The wait is 25 scan lines for each unit and 25 more, but none at all for 0. Delay 5
            // at 31469 lines a second is 150 lines, about 4.77 ms, which with a copy of 19.2 ms
            // makes a period of about 23.97 ms.
            const std::int64_t delayNs =
                delay == 0 ? 0 : static_cast<std::int64_t>(25.0 * (delay + 1) * 1e9 / s.lineRate);
            const std::int64_t period = delayNs + s.copyNs;
            const int stepPx = static_cast<int>(s.rows * s.scale);
            SCOPED_TRACE("rows " + std::to_string(s.rows) + ", scale " + std::to_string(s.scale) + ", delay " +
                         std::to_string(delay));
            // The largest int lets the first sample pass the check against rising, and marks that
            // there is no earlier sample to measure a fall from.
            int previous = std::numeric_limits<int>::max();
            const double perFrame = s.rows * s.scale * frameNs / period;
            for (std::int64_t t = 0; t < period + frameNs; t += frameNs / 4) {
                const int shift = host::glideShiftPx(at(t, period, s.rows, s.scale));
                ASSERT_GE(shift, 0);
                ASSERT_LE(shift, stepPx);
                ASSERT_LE(shift, previous);
                if (t == 0) {
                    EXPECT_EQ(shift, stepPx);
                }
                if (t >= period) {
                    EXPECT_EQ(shift, 0);
                }
                // A quarter frame later the shift has fallen no more than a
                // quarter frame's movement and one pixel of rounding.
                if (previous != std::numeric_limits<int>::max()) {
                    // One row at 2.25 with delay 0 moves about 1.95 pixels a frame, 0.49 a quarter
                    // frame; the cast makes that 0, so a fall of 1 is allowed.
                    EXPECT_LE(previous - shift, static_cast<int>(perFrame / 4) + 1);
                }
                previous = shift;
            }
        }
    }
}

machine::ScrollTimeline stepped(std::int64_t atNs, int rows, std::int64_t busNs) {
    machine::ScrollTimeline timeline;
    machine::noteBlockCopy(timeline, atNs, rows, busNs);
    return timeline;
}

// The period is the copy's bus time plus the waits that go with it. A wait after the key poll is
// the delay, one between the copy and the poll is smoothing, so the order of the note calls
// carries the meaning here.
TEST(ExpectedStepPeriod, FollowsTheProgramsTimeline) {
    using machine::noteBlockCopy;
    using machine::noteKeyPoll;
    using machine::noteWait;
    machine::ScrollTimeline timeline;
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 0) << "no step yet";
    EXPECT_TRUE(host::displayStands(timeline));

    // Band 1: drawn, polled, the delay, then the copy.
    noteKeyPoll(timeline);
    noteWait(timeline, 40 * ms);
    noteBlockCopy(timeline, 40 * ms, 2, 19 * ms);
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 19 * ms + 40 * ms) << "the last delay foreseen";
    EXPECT_FALSE(host::displayStands(timeline));

    // The step's own delay replaces the foreseen one once it begins.
    noteKeyPoll(timeline);
    noteWait(timeline, 45 * ms);
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 19 * ms + 45 * ms);

    // Two lines of three steps with a smoothing wait after the copy of each
    // line's last band: once seen twice it is foreseen on the right step.
    auto band = [&](std::int64_t smoothing) {
        // Each copy is noted at time 0: the expected periods come from bus times and waits, not
        // from the distance between steps.
        noteBlockCopy(timeline, 0, 2, 19 * ms);
        if (smoothing > 0) noteWait(timeline, smoothing);
        noteKeyPoll(timeline);
        noteWait(timeline, 45 * ms);
    };
    for (int line = 0; line < 2; ++line) {
        band(0);
        band(0);
        band(9 * ms);
    }
    noteBlockCopy(timeline, 0, 2, 19 * ms);
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 64 * ms) << "the line's first band";
    noteKeyPoll(timeline);
    noteWait(timeline, 45 * ms);
    noteBlockCopy(timeline, 0, 2, 19 * ms);
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 64 * ms);
    noteKeyPoll(timeline);
    noteWait(timeline, 45 * ms);
    noteBlockCopy(timeline, 0, 2, 19 * ms);
    // 19 ms of copy, 9 of smoothing and 45 of delay, foreseen before either wait has begun.
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 73 * ms) << "the line's last band, before its smoothing";
    noteWait(timeline, 9 * ms);
    // The smoothing wait takes the place of the foreseen 9 ms; added to it, the period would be 82
    // ms.
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 73 * ms) << "and in it";

    // A pause: two key polls with no wait between.
    noteKeyPoll(timeline);
    EXPECT_FALSE(host::displayStands(timeline));
    // The poll before this one came after a wait, as in an ordinary step, so it alone does not
    // count as a pause. The next wait ends the pause.
    noteKeyPoll(timeline);
    EXPECT_TRUE(host::displayStands(timeline));
    noteWait(timeline, 45 * ms);
    EXPECT_FALSE(host::displayStands(timeline));

    machine::noteModeSet(timeline);
    EXPECT_TRUE(host::displayStands(timeline));
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 0);
}

TEST(ExpectedStepPeriod, AtDelayZeroIsTheBusTime) {
    machine::ScrollTimeline timeline = stepped(0, 2, 19 * ms);
    machine::noteKeyPoll(timeline);  // no delay wait follows
    machine::noteBlockCopy(timeline, 19 * ms, 2, 19 * ms);
    EXPECT_EQ(host::expectedStepPeriodNs(timeline), 19 * ms);
}

// One state goes through all the calls, so what was shown before can limit what comes next. Two
// rows at 2.0 are 4 pixels, and 50 of 100 ms leave 2.
TEST(NextGlideShift, NeverMovesBackWithinAStepAndStandsInTextModes) {
    machine::ScrollTimeline timeline = stepped(0, 2, 20 * ms);
    machine::noteKeyPoll(timeline);
    machine::noteWait(timeline, 80 * ms);  // period 100 ms
    host::GlideState state;
    EXPECT_EQ(host::nextGlideShift(state, timeline, 0, true, 2.0), 4);
    EXPECT_EQ(host::nextGlideShift(state, timeline, 50 * ms, true, 2.0), 2);
    // The delay grows (the speaker slowed down): the shift holds, never rises.
    machine::noteWait(timeline, 100 * ms);
    EXPECT_EQ(host::nextGlideShift(state, timeline, 60 * ms, true, 2.0), 2);
    EXPECT_EQ(host::nextGlideShift(state, timeline, 60 * ms, false, 2.0), 0) << "a text mode";
    // A new step starts from its whole step again.
    machine::noteBlockCopy(timeline, 200 * ms, 2, 20 * ms);
    // The limit holds within one step only: after a new copy the shift may go back up to 4, since
    // the picture itself has just moved by that much.
    EXPECT_EQ(host::nextGlideShift(state, timeline, 200 * ms, true, 2.0), 4);
}

struct RowsCase {
    const char* name;
    std::uint8_t mode;
    bool hercules;
    std::uint16_t segment;
    std::uint16_t source;
    std::uint16_t target;
    int rows;
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class PictureRowsMoved : public testing::TestWithParam<RowsCase> {};

TEST_P(PictureRowsMoved, FollowsTheFramebufferLayout) {
    const RowsCase& c = GetParam();
    EXPECT_EQ(machine::pictureRowsMoved(c.mode, c.hercules, c.segment, c.source, c.target), c.rows);
}

// The rows are the distance in bytes over the length of a row, times the number of banks. On the
// VGA 160 / 80 is 2; on the CGA 80 bytes move both interleaved banks by one line, so 2 picture
// rows, and 90 bytes on the Hercules move four. A distance of 81 is no whole number of rows and
// gives 0.
INSTANTIATE_TEST_SUITE_P(Layouts, PictureRowsMoved,
                         testing::Values(RowsCase{"vga_size_1", 0x11, false, 0xA000, 80, 0, 1},
                                         RowsCase{"vga_size_2", 0x11, false, 0xA000, 160, 0, 2},
                                         RowsCase{"vga_size_3", 0x11, false, 0xA000, 240, 0, 3},
                                         RowsCase{"vga_mode_12", 0x12, false, 0xA000, 160, 0, 2},
                                         RowsCase{"ega_size_3", 0x10, false, 0xA000, 240, 0, 3},
                                         RowsCase{"cga_two_banks_move_two_rows", 0x06, false, 0xB800, 80, 0, 2},
                                         RowsCase{"hercules_four_banks_move_four_rows", 0x07, true, 0xB000, 90, 0, 4},
                                         RowsCase{"size_0_moves_nothing", 0x11, false, 0xA000, 0, 0, 0},
                                         RowsCase{"part_of_a_row_moves_no_picture", 0x11, false, 0xA000, 81, 0, 0},
                                         RowsCase{"a_downward_copy_is_no_step", 0x11, false, 0xA000, 0, 160, 0},
                                         RowsCase{"another_segment_is_no_step", 0x11, false, 0xB800, 160, 0, 0},
                                         RowsCase{"a_text_mode_has_no_picture", 0x03, false, 0xB800, 160, 0, 0},
                                         RowsCase{"hercules_text_has_no_picture", 0x07, false, 0xB000, 90, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
