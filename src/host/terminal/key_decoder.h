#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host::terminal {

// What a terminal's input bytes mean to the emulated PC: a BIOS key word for
// the buffer, or a change of a mouse button.
enum class MouseButton : std::uint8_t { Left, Right };

struct InputEvent {
    enum class Kind : std::uint8_t {
        None,             // understood, but nothing reaches the PC (focus, wheel, a key the BIOS ignores)
        Key,              // keyWord goes into the type-ahead buffer
        Mouse,            // button went down (pressed) or up
        MouseReleaseAll,  // a legacy report that does not say which button went up
        PasteStart,       // bracketed paste: the keys up to PasteEnd were pasted, not typed
        PasteEnd,
    };
    Kind kind = Kind::None;
    std::uint16_t keyWord = 0;
    MouseButton button = MouseButton::Left;
    bool pressed = false;
    // Where a mouse report says the pointer is: the terminal's cell, from 0.
    int row = 0;
    int column = 0;
};

enum class DecodeStatus : std::uint8_t {
    Accepted,  // the first `length` bytes make the event
    NeedMore,  // the bytes are the start of a longer sequence: wait for more
    Rejected,  // the first `length` bytes mean nothing known: drop them
};

struct DecodeResult {
    DecodeStatus status;
    std::size_t length;
    InputEvent event;
};

// Decodes the event at the front of bytes (never empty). moreMayFollow is
// false once the input has been quiet for the Esc timeout: an Esc that still
// stands alone is then the Esc key, and Esc with one byte after it is Alt with
// that key, never the start of a sequence.
DecodeResult decodeInput(std::string_view bytes, bool moreMayFollow);

}  // namespace host::terminal
