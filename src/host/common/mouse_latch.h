#pragma once

#include <array>

namespace host {

// The two mouse buttons as the program polls them, kept from the host's
// button events: a press is latched until the program has read the buttons
// once, so a click that begins and ends between two polls is still seen
// down by the next one.
class MouseLatch {
public:
    enum class Button { Left = 0, Right = 1 };
    struct Buttons {
        bool left = false;
        bool right = false;
        bool operator==(const Buttons&) const = default;
    };

    void press(Button button) { held_[index(button)] = pressedSincePoll_[index(button)] = true; }
    void release(Button button) { held_[index(button)] = false; }
    // A report that does not say which button went up.
    void releaseAll() { held_ = {false, false}; }
    // What this poll reads: down while held or pressed since the last poll.
    Buttons read() {
        const Buttons buttons{held_[0] || pressedSincePoll_[0], held_[1] || pressedSincePoll_[1]};
        pressedSincePoll_ = {false, false};
        return buttons;
    }

private:
    static constexpr std::size_t index(Button button) { return static_cast<std::size_t>(button); }
    std::array<bool, 2> held_{};
    std::array<bool, 2> pressedSincePoll_{};
};

}  // namespace host
