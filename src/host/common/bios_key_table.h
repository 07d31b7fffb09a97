#pragma once

#include <cstdint>
#include <optional>

namespace host {

// The keys of a 101/102-key PC keyboard that reach the program. The grey
// cursor and editing keys and their keypad twins are one key each here,
// since the BIOS gives them the same codes.
enum class PcKey : std::uint8_t {
    Esc,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Backquote,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Digit0,
    Minus,
    Equals,
    Backspace,
    Tab,
    Q,
    W,
    E,
    R,
    T,
    Y,
    U,
    I,
    O,
    P,
    LeftBracket,
    RightBracket,
    Backslash,
    A,
    S,
    D,
    F,
    G,
    H,
    J,
    K,
    L,
    Semicolon,
    Quote,
    Enter,
    Z,
    X,
    C,
    V,
    B,
    N,
    M,
    Comma,
    Period,
    Slash,
    Space,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    Count
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The four words the BIOS keyboard service gives for a key: normal, Shift,
// Ctrl and Alt, each scan code high and character low; 0 where the BIOS
// gives nothing for that combination.
struct BiosKeyWords {
    std::uint16_t normal;
    std::uint16_t shift;
    std::uint16_t ctrl;
    std::uint16_t alt;
};

const BiosKeyWords& biosKeyWords(PcKey key);

// The word for a key with modifiers (Alt before Ctrl before Shift, as the
// BIOS decides), or nullopt when the BIOS would put nothing in the buffer.
// Ctrl+Shift+Z gives Ctrl+Y's word, the editor's redo.
std::optional<std::uint16_t> biosKeyWord(PcKey key, KeyModifiers modifiers);

// The key and Shift state that type a printable ASCII character on a US
// keyboard, for hosts that receive characters rather than keys.
struct TypedKey {
    PcKey key;
    bool shift;
};
std::optional<TypedKey> keyForCharacter(char character);

}  // namespace host
