/*
 * Makes one BIOS word from a key press that SDL may report twice, as a key and as text. keyDown
 * answers for keys that type nothing, for the keypad's operators and for presses with Ctrl or Alt;
 * textInput answers for the remaining characters. The two share textToDrop_, which keyDown sets
 * and textInput uses up, so events must be passed on in SDL's order, the key before its text.
 */
#include "host/sdl/key_translation.h"

#include "host/common/character_keys.h"
#include "machine/code_page_437.h"

namespace host::sdl {

namespace {

// Keypad 5 has no entry and so gives no key; with Num Lock on, its digit still comes as text.
std::optional<PcKey> keypadKey(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_KP_7: return PcKey::Home;
    case SDL_SCANCODE_KP_8: return PcKey::Up;
    case SDL_SCANCODE_KP_9: return PcKey::PageUp;
    case SDL_SCANCODE_KP_4: return PcKey::Left;
    case SDL_SCANCODE_KP_6: return PcKey::Right;
    case SDL_SCANCODE_KP_1: return PcKey::End;
    case SDL_SCANCODE_KP_2: return PcKey::Down;
    case SDL_SCANCODE_KP_3: return PcKey::PageDown;
    case SDL_SCANCODE_KP_0: return PcKey::Insert;
    case SDL_SCANCODE_KP_PERIOD: return PcKey::Delete;
    default: return std::nullopt;
    }
}

// Keys whose plain or shifted press types a character.
bool typesCharacter(PcKey key) {
    // The ranges follow the order of PcKey's values, so an enumerator added inside one of them
    // counts as typing a character.
    return (key >= PcKey::Backquote && key <= PcKey::Equals) || (key >= PcKey::Q && key <= PcKey::Backslash) ||
           (key >= PcKey::A && key <= PcKey::Quote) || (key >= PcKey::Z && key <= PcKey::Space);
}

std::optional<char> keypadOperatorCharacter(PcKey key) {
    switch (key) {
    case PcKey::KeypadDivide: return '/';
    case PcKey::KeypadMultiply: return '*';
    case PcKey::KeypadMinus: return '-';
    case PcKey::KeypadPlus: return '+';
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<PcKey> pcKeyForScancode(SDL_Scancode scancode, bool numLock) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // SDL numbers the letters alphabetically while PcKey groups them by keyboard row, so a
        // table is needed instead of an offset.
        static constexpr PcKey letters[] = {PcKey::A, PcKey::B, PcKey::C, PcKey::D, PcKey::E, PcKey::F, PcKey::G,
                                            PcKey::H, PcKey::I, PcKey::J, PcKey::K, PcKey::L, PcKey::M, PcKey::N,
                                            PcKey::O, PcKey::P, PcKey::Q, PcKey::R, PcKey::S, PcKey::T, PcKey::U,
                                            PcKey::V, PcKey::W, PcKey::X, PcKey::Y, PcKey::Z};
        return letters[scancode - SDL_SCANCODE_A];
    }
    // SDL puts 0 after 9, which makes the digits one run from 1 to 0. PcKey must keep the same
    // order: the key for 3 is Digit1 plus 2. The function keys below depend on their order in the
    // same way.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        return static_cast<PcKey>(static_cast<int>(PcKey::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (scancode - SDL_SCANCODE_F1));
    }
    // Comes before the main switch so that Num Lock affects just these keys; the keypad's
    // operators and Enter work the same either way.
    if (const auto keypad = keypadKey(scancode)) {
        if (numLock) return std::nullopt;
        return keypad;
    }
    switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return PcKey::Esc;
    case SDL_SCANCODE_GRAVE: return PcKey::Backquote;
    case SDL_SCANCODE_MINUS: return PcKey::Minus;
    case SDL_SCANCODE_EQUALS: return PcKey::Equals;
    case SDL_SCANCODE_BACKSPACE: return PcKey::Backspace;
    case SDL_SCANCODE_TAB: return PcKey::Tab;
    case SDL_SCANCODE_LEFTBRACKET: return PcKey::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return PcKey::RightBracket;
    // The extra key that many non-US keyboards have beside the left Shift shares the backslash
    // key's place.
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSBACKSLASH: return PcKey::Backslash;
    case SDL_SCANCODE_SEMICOLON: return PcKey::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return PcKey::Quote;
    case SDL_SCANCODE_RETURN: return PcKey::Enter;
    case SDL_SCANCODE_COMMA: return PcKey::Comma;
    case SDL_SCANCODE_PERIOD: return PcKey::Period;
    case SDL_SCANCODE_SLASH: return PcKey::Slash;
    case SDL_SCANCODE_SPACE: return PcKey::Space;
    case SDL_SCANCODE_INSERT: return PcKey::Insert;
    case SDL_SCANCODE_DELETE: return PcKey::Delete;
    case SDL_SCANCODE_HOME: return PcKey::Home;
    case SDL_SCANCODE_END: return PcKey::End;
    case SDL_SCANCODE_PAGEUP: return PcKey::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return PcKey::PageDown;
    case SDL_SCANCODE_UP: return PcKey::Up;
    case SDL_SCANCODE_DOWN: return PcKey::Down;
    case SDL_SCANCODE_LEFT: return PcKey::Left;
    case SDL_SCANCODE_RIGHT: return PcKey::Right;
    case SDL_SCANCODE_KP_DIVIDE: return PcKey::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return PcKey::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS: return PcKey::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS: return PcKey::KeypadPlus;
    case SDL_SCANCODE_KP_ENTER: return PcKey::KeypadEnter;
    default: return std::nullopt;
    }
}

// Each mask covers both the left and the right key.
KeyModifiers keyModifiersFrom(std::uint16_t sdlModifiers) {
    return {(sdlModifiers & KMOD_SHIFT) != 0, (sdlModifiers & KMOD_CTRL) != 0, (sdlModifiers & KMOD_ALT) != 0};
}

KeyTranslator::KeyDownResult KeyTranslator::keyDown(SDL_Scancode scancode, std::uint16_t sdlModifiers) {
    // A character left from an earlier press, whose text never came, must not swallow the text of
    // this one.
    textToDrop_.reset();
    const KeyModifiers modifiers = keyModifiersFrom(sdlModifiers);
    const auto key = pcKeyForScancode(scancode, (sdlModifiers & KMOD_NUM) != 0);
    if (!key) return {};
    // Tested before the table lookup, so Alt+Enter gives the window its toggle and the program no
    // word.
    if (modifiers.alt && (*key == PcKey::Enter || *key == PcKey::KeypadEnter)) return {std::nullopt, true};
    // Shift does not matter here, as the text event already carries the shifted character.
    if (typesCharacter(*key) && !modifiers.ctrl && !modifiers.alt) return {};
    // Keypad plus gives its word now and leaves '+' behind for textInput to skip. With Ctrl or Alt
    // nothing is kept, because textInput ignores text typed with them.
    if (!modifiers.ctrl && !modifiers.alt) textToDrop_ = keypadOperatorCharacter(*key);
    return {biosKeyWord(*key, modifiers), false};
}

std::vector<std::uint16_t> KeyTranslator::textInput(std::string_view utf8, std::uint16_t sdlModifiers) {
    std::vector<std::uint16_t> words;
    // Alt+letter is a command; SDL still reports the letter as text.
    if (sdlModifiers & (KMOD_ALT | KMOD_CTRL)) return words;
    const auto characters = machine::decodeUtf8(utf8);
    // Text that cannot be decoded gives no words at all, not even for its readable part.
    if (!characters) return words;
    for (const char32_t character : *characters) {
        // Drops one match at most: with '+' remembered, the text "++" still gives one word.
        if (textToDrop_ && character == static_cast<unsigned char>(*textToDrop_)) {
            textToDrop_.reset();
            continue;
        }
        const auto code = machine::unicodeToCp437(character);
        // Skips characters that code page 437 lacks, such as the euro sign, and control codes;
        // keys such as Enter have already given their word in keyDown.
        if (!code || *code == 0 || *code < 32) continue;
        words.push_back(keyWordForCharacter(*code));
    }
    // Forgotten even without a match, so that it cannot remove a character from a later text
    // event.
    textToDrop_.reset();
    return words;
}

}  // namespace host::sdl
