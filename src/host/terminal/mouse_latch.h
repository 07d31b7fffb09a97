#pragma once

#include <array>

#include "host/terminal/key_decoder.h"

namespace host::terminal {

// The two buttons as the terminal reports them. A press is latched until
// the program has read the buttons once, so a click shorter than the time
// between two polls is still seen.
class MouseLatch {
public:
    void apply(const InputEvent& event) {
        if (event.kind == InputEvent::Kind::MouseReleaseAll) {
            down_ = {false, false};
        } else if (event.kind == InputEvent::Kind::Mouse) {
            const auto index = static_cast<std::size_t>(event.button);
            down_[index] = event.pressed;
            if (event.pressed) latched_[index] = true;
        }
    }
    struct Buttons {
        bool left;
        bool right;
    };
    // What a poll reads; forgets the latched presses.
    Buttons read() {
        const Buttons buttons{down_[0] || latched_[0], down_[1] || latched_[1]};
        latched_ = {false, false};
        return buttons;
    }

private:
    std::array<bool, 2> down_{};
    std::array<bool, 2> latched_{};
};

}  // namespace host::terminal
