/*
 * Feeds press, release and release-all events to a latch and polls it. A read reports a button
 * that is held or was pressed since the read before, so polling misses no click; each button is
 * kept apart and state carries over from step to step.
 */
#include <gtest/gtest.h>

#include "host/terminal/mouse_latch.h"

namespace {

using host::terminal::InputEvent;
using host::terminal::MouseButton;
using host::terminal::MouseLatch;

InputEvent button(MouseButton which, bool pressed) {
    InputEvent event;
    event.kind = InputEvent::Kind::Mouse;
    event.button = which;
    event.pressed = pressed;
    return event;
}

TEST(MouseLatch, AClickBetweenTwoPollsIsSeenOnceAndTheButtonsStayIndependent) {
    MouseLatch latch;
    latch.apply(button(MouseButton::Left, true));
    latch.apply(button(MouseButton::Left, false));
    auto read = latch.read();
    EXPECT_TRUE(read.left) << "a click shorter than a poll";
    EXPECT_FALSE(read.right);
    read = latch.read();
    EXPECT_FALSE(read.left) << "seen once only";

    latch.apply(button(MouseButton::Right, true));
    latch.apply(button(MouseButton::Left, true));
    // Right is up again before the read and must show in that one alone, while left, with no
    // release, shows in both.
    latch.apply(button(MouseButton::Right, false));
    read = latch.read();
    EXPECT_TRUE(read.left);
    EXPECT_TRUE(read.right);
    read = latch.read();
    EXPECT_TRUE(read.left) << "still held";
    EXPECT_FALSE(read.right);

    InputEvent releaseAll;
    releaseAll.kind = InputEvent::Kind::MouseReleaseAll;
    latch.apply(releaseAll);
    read = latch.read();
    EXPECT_FALSE(read.left);
    EXPECT_FALSE(read.right);
}

}  // namespace
