// The mouse buttons as every host latches them between the program's polls.
#include <gtest/gtest.h>

#include "host/common/mouse_latch.h"

namespace {

using host::MouseLatch;
using Button = host::MouseLatch::Button;

TEST(MouseLatch, AClickBetweenTwoPollsIsSeenOnceAndTheButtonsStayIndependent) {
    MouseLatch latch;
    // The press and release both come before the poll, so the press has to be kept until a read
    // reports it. That read uses it up.
    latch.press(Button::Left);
    latch.release(Button::Left);
    auto read = latch.read();
    EXPECT_TRUE(read.left) << "a click shorter than a poll";
    EXPECT_FALSE(read.right);
    read = latch.read();
    EXPECT_FALSE(read.left) << "seen once only";

    // Right goes up again before the poll while Left stays down. The first read shows both, the
    // next drops Right alone: a read clears a finished click but not a hold.
    latch.press(Button::Right);
    latch.press(Button::Left);
    latch.release(Button::Right);
    read = latch.read();
    EXPECT_TRUE(read.left);
    EXPECT_TRUE(read.right);
    read = latch.read();
    EXPECT_TRUE(read.left) << "still held";
    EXPECT_FALSE(read.right);

    // A report that does not say which button went up.
    latch.releaseAll();
    read = latch.read();
    EXPECT_FALSE(read.left);
    EXPECT_FALSE(read.right);
}

// Reading leaves a held button down. Buttons lists left first, so {false, true} is Right alone.
TEST(MouseLatch, AHeldButtonReadsDownAtEveryPollUntilReleased) {
    MouseLatch latch;
    latch.press(Button::Right);
    EXPECT_EQ(latch.read(), (MouseLatch::Buttons{false, true}));
    latch.press(Button::Left);
    EXPECT_EQ(latch.read(), (MouseLatch::Buttons{true, true}));
    latch.release(Button::Right);
    EXPECT_EQ(latch.read(), (MouseLatch::Buttons{true, false}));
}

}  // namespace
