#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {
class Machine;
}

// Polled keyboard and mouse. A key is a byte string: empty when no key is
// waiting, one character for an ordinary key, NUL and the scan code for an
// extended one.
namespace services {

using KeyCode = std::string;

struct MouseState {
    std::int16_t buttons = 0;  // from the driver's reset: 0 no mouse, else its button count (may be -1)
    std::int16_t left = 0;     // -1 while down, 0 while up
    std::int16_t right = 0;
    bool present() const { return buttons != 0; }
};

struct MouseButtons {
    std::int16_t left;
    std::int16_t right;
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

KeyCode readKey(machine::Machine& machine);
// The keys a presentation remote sends: Page Up and Page Down for its
// arrows, B (either case) or "." for its blank-screen button.
bool isClickerKey(std::string_view key);
// The byte at a 1-based position, or -1 past the end.
std::int16_t charCodeAt(std::string_view text, int position);
std::string upperCaseKey(std::string_view text);
void flushKeys(machine::Machine& machine);
std::int16_t resetMouse(machine::Machine& machine);
MouseButtons readMouseButtons(machine::Machine& machine, const MouseState& mouse);
// Reads the buttons into the state's left and right.
void pollMouse(machine::Machine& machine, MouseState& mouse);

}  // namespace services
