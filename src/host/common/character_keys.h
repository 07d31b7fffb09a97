#pragma once

#include <cstdint>

namespace host {

// The BIOS keyboard word (scan code high, character low) for a character
// typed on a US keyboard. A character with no key of its own, such as a
// code page 437 letter above 127, comes as the BIOS gives an Alt+keypad
// entry: scan code 0.
std::uint16_t keyWordForCharacter(std::uint8_t character);

// Whether the word is one that a character of a text types: a printable
// character (code page 437 letters included), Enter or Tab; never an
// extended key, Esc, Backspace or another control.
bool typesTextCharacter(std::uint16_t word);

}  // namespace host
