/*
 * Checks the rules that move a delay in steps of 5 between 0 and 500, and the conversion of that
 * delay into whole units to wait. The rules share one signature, so a single table drives them:
 * the held pair stops at the ends, the wrapped pair jumps to the other end, and heldInRange
 * clamps. The remaining tests cover NaN, step numbers, rounding and the length of the wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/pace.h"

namespace {

struct StepCase {
    const char* name;
    double (*rule)(double);
    double before;
    double after;
};

class PaceStep : public testing::TestWithParam<StepCase> {};

TEST_P(PaceStep, MovesTheDelayOneStep) {
    const StepCase& c = GetParam();
    EXPECT_EQ(c.rule(c.before), c.after);
}

INSTANTIATE_TEST_SUITE_P(Rules, PaceStep,
                         testing::Values(StepCase{"keys_slower", services::slowerHeld, 20, 25},
                                         StepCase{"keys_slower_reach_500", services::slowerHeld, 495, 500},
                                         StepCase{"keys_slower_hold_at_500", services::slowerHeld, 500, 500},
                                         StepCase{"keys_faster", services::fasterHeld, 20, 15},
                                         StepCase{"keys_faster_hold_at_0", services::fasterHeld, 0, 0},
                                         StepCase{"keys_faster_from_below_a_step", services::fasterHeld, 3, 0},
                                         // A hand-edited delay outside the range moves a step and stays outside.
                                         StepCase{"keys_slower_from_below_the_range", services::slowerHeld, -50, -45},
                                         StepCase{"keys_faster_from_above_the_range", services::fasterHeld, 900, 895},
                                         StepCase{"dialog_slower", services::slowerWrapped, 495, 500},
                                         StepCase{"dialog_slower_wraps_to_0", services::slowerWrapped, 500, 0},
                                         StepCase{"dialog_faster", services::fasterWrapped, 5, 0},
                                         StepCase{"dialog_faster_wraps_to_500", services::fasterWrapped, 0, 500},
                                         StepCase{"chosen_in_range", services::heldInRange, 115, 115},
                                         StepCase{"chosen_below", services::heldInRange, -5, 0},
                                         StepCase{"chosen_above", services::heldInRange, 505, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// NaN compares false with every bound, so no rule may clamp or wrap it into a number. It is not
// equal even to itself, hence isnan instead of EXPECT_EQ.
TEST(PaceStep, ANotANumberDelayStaysSo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto rule :
         {services::slowerHeld, services::fasterHeld, services::slowerWrapped, services::fasterWrapped}) {
        EXPECT_TRUE(std::isnan(rule(nan)));
    }
}

TEST(PaceStep, CountsStepsFromTheFastest) {
    EXPECT_EQ(services::delayOfStep(0), services::DelayMin);
    EXPECT_EQ(services::delayOfStep(1), 5);
    EXPECT_EQ(services::delayOfStep(100), services::DelayMax);
}

TEST(PaceWait, RoundsTheDelayHalfToEvenWithinSixteenBits) {
    struct Row {
        double delay;
        std::int16_t units;
    };
    // Ties go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. Values beyond sixteen bits stop
    // at the nearest limit, and NaN becomes 0.
    for (const Row row : {Row{0, 0}, Row{2.5, 2}, Row{3.5, 4}, Row{-2.5, -2}, Row{499.4, 499}, Row{1e9, 32767},
                          Row{-1e9, -32768}, Row{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        EXPECT_EQ(services::roundedDelayUnits(row.delay), row.units) << row.delay;
    }
}

TEST(PaceWait, WaitsOneUnitMoreThanAskedAndNothingForZero) {
    struct Row {
        std::int16_t units;
        std::int64_t waited;
    };
    // A nonzero count is read as unsigned sixteen bits and one is added, so -1 is taken as 65535
    // and waits 65536.
    for (const Row row : {Row{0, 0}, Row{1, 2}, Row{500, 501}, Row{-1, 65536}}) {
        EXPECT_EQ(services::retraceDelayUnits(row.units), row.waited) << row.units;
    }
    // retraceDelayFor undoes that extra unit. The round trip starts at 2 because 0 waits 0 and 1
    // already waits 2, which leaves no argument for a wait of 1.
    for (const std::int64_t units : {2, 3, 40}) {
        EXPECT_EQ(services::retraceDelayUnits(services::retraceDelayFor(units)), units);
    }
}

}  // namespace
