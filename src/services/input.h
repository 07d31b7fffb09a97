#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {
class Machine;
}

// Polled keyboard and mouse.
namespace services {

// A key as the keyboard service hands it over: no key at all, an ordinary
// key (its character code, 1-255), or an extended key (a NUL, then its
// scan code).
struct Key {
    std::uint8_t code = 0;  // an ordinary key's character; 0 for an extended key and for none
    std::uint8_t scan = 0;  // an extended key's scan code; 0 otherwise
    bool extended = false;

    static constexpr Key of(char c) { return {static_cast<std::uint8_t>(c), 0, false}; }
    static constexpr Key ofScan(std::uint8_t scanCode) { return {0, scanCode, true}; }

    constexpr bool none() const { return !extended && code == 0; }
    // An ordinary key with this character.
    constexpr bool is(char c) const { return !extended && code == static_cast<std::uint8_t>(c); }
    // An extended key with this scan code.
    constexpr bool isScan(int scanCode) const { return extended && scan == scanCode; }
    constexpr bool operator==(const Key&) const = default;
};

// A mouse button as the driver's status gives it.
enum class Button : std::int16_t { Up = 0, Down = -1 };

struct MouseButtons {
    Button left = Button::Up;
    Button right = Button::Up;
    bool leftDown() const { return left == Button::Down; }
    bool rightDown() const { return right == Button::Down; }
    bool bothDown() const { return leftDown() && rightDown(); }
    bool eitherDown() const { return leftDown() || rightDown(); }
};

// The buttons as last polled, and the mouse's presence.
struct MouseState : MouseButtons {
    std::int16_t buttons = 0;  // from the driver's reset: 0 no mouse, else its button count (may be -1)
    bool present() const { return buttons != 0; }
};

// Scan codes the program acts on.
namespace scan {
inline constexpr int altI = 23;
inline constexpr int altD = 32;
inline constexpr int altF = 33;
inline constexpr int altC = 46;
inline constexpr int f1 = 59;
inline constexpr int f2 = 60;
inline constexpr int f3 = 61;
inline constexpr int f4 = 62;
inline constexpr int f5 = 63;
inline constexpr int f10 = 68;
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int pgUp = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int pgDn = 81;
inline constexpr int ins = 82;
inline constexpr int del = 83;
inline constexpr int ctrlEnd = 117;
inline constexpr int ctrlHome = 119;
inline constexpr int ctrlUp = 141;
inline constexpr int ctrlDown = 145;
}  // namespace scan

inline constexpr char escapeChar = 27;

// The ordinary keys the loops compare with.
namespace keys {
inline constexpr Key backspace = Key::of(8);
inline constexpr Key enter = Key::of(13);
inline constexpr Key escape = Key::of(escapeChar);
}  // namespace keys

// The next key from the keyboard buffer, or none; never waits.
Key readKey(machine::Machine& machine);
// The keys a presentation remote sends: Page Up and Page Down for its
// arrows, B (either case) or "." for its blank-screen button.
bool isClickerKey(Key key);
// Folds a-z to capitals: an ordinary key's character, and also an extended
// key's scan code where it lies in 97-122 (no loop acts on those codes).
Key upperCaseKey(Key key);
// The same folding over a text.
std::string upperCaseKey(std::string_view text);
// The byte at a 1-based position of a text, or -1 past its end.
std::int16_t charCodeAt(std::string_view text, int position);
void flushKeys(machine::Machine& machine);
std::int16_t resetMouse(machine::Machine& machine);
MouseButtons readMouseButtons(machine::Machine& machine, const MouseState& mouse);
// Reads the buttons into the state's left and right.
void pollMouse(machine::Machine& machine, MouseState& mouse);

}  // namespace services
