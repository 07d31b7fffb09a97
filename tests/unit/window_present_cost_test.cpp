// The window's estimate of a present's cost, which decides whether a frame
// is presented before the next deadline of the rolling display.
#include <gtest/gtest.h>

#include "host/sdl/present_cost.h"

namespace {

using host::sdl::PresentCost;

constexpr std::int64_t ms = 1'000'000;
// The rolling display at delay 0: a band every 19.2 ms, with about 19 ms
// left before the deadline when its bus wait begins.
constexpr std::int64_t timeLeftAtBand = 19 * ms;

// Bands of the rolling display, each offering one chance to present at a
// given cost; gives how many of them presented.
int presentsOver(PresentCost& cost, int bands, std::int64_t presentNs) {
    int presents = 0;
    for (int band = 0; band < bands; ++band) {
        if (cost.fitsIn(timeLeftAtBand)) {
            cost.presented(presentNs);
            ++presents;
        } else {
            cost.passedOver();
        }
    }
    return presents;
}

TEST(PresentCost, OneSlowPresentDoesNotStopTheLaterOnes) {
    for (const std::int64_t slowNs : {30 * ms, 500 * ms, 5000 * ms}) {
        PresentCost cost(16 * ms);
        EXPECT_EQ(presentsOver(cost, 10, 1 * ms), 10);
        cost.presented(slowNs);
        // Within a second of bands (52 a second) the presents come back, and
        // then every band presents again.
        int waited = 0;
        while (!cost.fitsIn(timeLeftAtBand) && waited < 52) {
            cost.passedOver();
            ++waited;
        }
        EXPECT_LT(waited, 52) << "after a present of " << slowNs / ms << " ms";
        EXPECT_EQ(presentsOver(cost, 100, 1 * ms), 100) << "after a present of " << slowNs / ms << " ms";
    }
}

TEST(PresentCost, PresentsSlowerThanTheBandsStillComeNowAndThen) {
    PresentCost cost(16 * ms);
    const int presents = presentsOver(cost, 520, 25 * ms);
    EXPECT_GT(presents, 20);
    EXPECT_LT(presents, 260);
}

TEST(PresentCost, FollowsTheSlowestRecentPresentsAndForgetsSlowly) {
    PresentCost cost(16 * ms);
    for (int i = 0; i < 100; ++i) cost.presented(2 * ms);
    EXPECT_LT(cost.estimateNs(), 3 * ms);
    cost.presented(10 * ms);
    EXPECT_EQ(cost.estimateNs(), 10 * ms);
    cost.presented(2 * ms);
    EXPECT_EQ(cost.estimateNs(), 9 * ms);
    // A deadline is met only with the margin to spare.
    EXPECT_FALSE(cost.fitsIn(9 * ms + PresentCost::marginNs));
    EXPECT_TRUE(cost.fitsIn(9 * ms + PresentCost::marginNs + 1));
}

}  // namespace
