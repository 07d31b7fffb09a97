#pragma once

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/common/bios_key_table.h"

namespace host::sdl {

// The PC key at an SDL scancode. The keypad's digit keys are cursor and
// editing keys while Num Lock is off; while it is on they type digits, which
// arrive as text instead.
std::optional<PcKey> pcKeyForScancode(SDL_Scancode scancode, bool numLock);

KeyModifiers keyModifiersFrom(std::uint16_t sdlModifiers);

// Turns SDL's key and text events into BIOS keyboard words. A key that types
// a character without Ctrl or Alt is left to the text event that follows
// it, so that any keyboard layout types what its keys say; every other key
// gives its word from the BIOS key table. Alt+Enter belongs to the window.
class KeyTranslator {
public:
    struct KeyDownResult {
        std::optional<std::uint16_t> word;
        bool toggleFullscreen = false;
    };
    KeyDownResult keyDown(SDL_Scancode scancode, std::uint16_t sdlModifiers);
    std::vector<std::uint16_t> textInput(std::string_view utf8, std::uint16_t sdlModifiers);

private:
    // The character of a text event that a key already gave as a word
    // (the keypad's operators), so that it is not typed twice.
    std::optional<char> textToDrop_;
};

}  // namespace host::sdl
