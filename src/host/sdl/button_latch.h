#pragma once

#include <array>

namespace host::sdl {

// The two mouse buttons as the program polls them, kept from the button
// events: a click that begins and ends between two polls is still seen down
// once by the next poll.
class ButtonLatch {
public:
    enum Button { Left = 0, Right = 1 };
    void press(Button button) { held_[button] = pressedSincePoll_[button] = true; }
    void release(Button button) { held_[button] = false; }
    // The state for this poll: down while held or pressed since the last poll.
    std::array<bool, 2> poll() {
        const std::array<bool, 2> state{held_[0] || pressedSincePoll_[0], held_[1] || pressedSincePoll_[1]};
        pressedSincePoll_ = {false, false};
        return state;
    }

private:
    std::array<bool, 2> held_{};
    std::array<bool, 2> pressedSincePoll_{};
};

}  // namespace host::sdl
