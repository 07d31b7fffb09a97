// How the window turns SDL's key, text and button events into what the
// program polls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/sdl/key_translation.h"

namespace {

using host::sdl::KeyTranslator;

struct KeyRow {
    const char* name;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    // The high byte is the scan code and the low byte the character: Enter is 0x1C0D, scan code
    // 0x1C with carriage return 0x0D. Keys without a character, such as F1 with 0x3B00, have a low
    // byte of 0. Ctrl+Shift+Z expects 0x1519, the same word as Ctrl+Y, so the program needs to
    // know only one redo key.
    std::optional<std::uint16_t> word;  // nullopt: left to text input, or nothing
};

// Every key the program acts on, the grey keys and their keypad twins, and
// the keys that type characters (which wait for the text event).
const KeyRow keyRows[] = {
    {"AltI", SDL_SCANCODE_I, KMOD_LALT, 0x1700},
    {"AltD", SDL_SCANCODE_D, KMOD_LALT, 0x2000},
    {"AltF", SDL_SCANCODE_F, KMOD_RALT, 0x2100},
    {"AltC", SDL_SCANCODE_C, KMOD_LALT | KMOD_SHIFT, 0x2E00},
    {"F1", SDL_SCANCODE_F1, 0, 0x3B00},
    {"F2", SDL_SCANCODE_F2, 0, 0x3C00},
    {"F3", SDL_SCANCODE_F3, 0, 0x3D00},
    {"F5", SDL_SCANCODE_F5, 0, 0x3F00},
    {"F10", SDL_SCANCODE_F10, 0, 0x4400},
    {"Home", SDL_SCANCODE_HOME, 0, 0x4700},
    {"Up", SDL_SCANCODE_UP, 0, 0x4800},
    {"PgUp", SDL_SCANCODE_PAGEUP, 0, 0x4900},
    {"Left", SDL_SCANCODE_LEFT, 0, 0x4B00},
    {"Right", SDL_SCANCODE_RIGHT, 0, 0x4D00},
    {"End", SDL_SCANCODE_END, 0, 0x4F00},
    {"Down", SDL_SCANCODE_DOWN, 0, 0x5000},
    {"PgDn", SDL_SCANCODE_PAGEDOWN, 0, 0x5100},
    {"Ins", SDL_SCANCODE_INSERT, 0, 0x5200},
    {"Del", SDL_SCANCODE_DELETE, 0, 0x5300},
    {"CtrlEnd", SDL_SCANCODE_END, KMOD_LCTRL, 0x7500},
    {"CtrlHome", SDL_SCANCODE_HOME, KMOD_RCTRL, 0x7700},
    {"CtrlUp", SDL_SCANCODE_UP, KMOD_LCTRL, 0x8D00},
    {"CtrlDown", SDL_SCANCODE_DOWN, KMOD_RCTRL, 0x9100},
    {"CtrlZ", SDL_SCANCODE_Z, KMOD_LCTRL, 0x2C1A},
    {"CtrlY", SDL_SCANCODE_Y, KMOD_LCTRL, 0x1519},
    {"CtrlShiftZIsTheRedoKey", SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT, 0x1519},
    {"ShiftArrowIsStillArrow", SDL_SCANCODE_UP, KMOD_LSHIFT, 0x4800},
    {"KeypadHomeNumLockOff", SDL_SCANCODE_KP_7, 0, 0x4700},
    {"KeypadUpNumLockOff", SDL_SCANCODE_KP_8, 0, 0x4800},
    {"KeypadPgDnNumLockOff", SDL_SCANCODE_KP_3, 0, 0x5100},
    {"KeypadDelNumLockOff", SDL_SCANCODE_KP_PERIOD, 0, 0x5300},
    {"KeypadCtrlEnd", SDL_SCANCODE_KP_1, KMOD_LCTRL, 0x7500},
    {"KeypadDigitNumLockOnIsText", SDL_SCANCODE_KP_8, KMOD_NUM, std::nullopt},
    {"KeypadPlus", SDL_SCANCODE_KP_PLUS, 0, 0x4E2B},
    {"KeypadMinus", SDL_SCANCODE_KP_MINUS, KMOD_NUM, 0x4A2D},
    {"Enter", SDL_SCANCODE_RETURN, 0, 0x1C0D},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, 0, 0x1C0D},
    {"Esc", SDL_SCANCODE_ESCAPE, 0, 0x011B},
    {"Backspace", SDL_SCANCODE_BACKSPACE, 0, 0x0E08},
    {"Tab", SDL_SCANCODE_TAB, 0, 0x0F09},
    {"CtrlLetter", SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
    {"AltDigit", SDL_SCANCODE_1, KMOD_LALT, 0x7800},
    {"LetterWaitsForText", SDL_SCANCODE_A, 0, std::nullopt},
    {"ShiftedLetterWaitsForText", SDL_SCANCODE_A, KMOD_LSHIFT, std::nullopt},
    {"SpaceWaitsForText", SDL_SCANCODE_SPACE, 0, std::nullopt},
    {"PunctuationWaitsForText", SDL_SCANCODE_COMMA, 0, std::nullopt},
    {"ModifierAloneIsNothing", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
};

class WindowKeyDown : public testing::TestWithParam<KeyRow> {};

TEST_P(WindowKeyDown, GivesTheBiosWord) {
    const KeyRow& row = GetParam();
    // Each row gets a fresh translator, because a key press can change how later text is treated.
    KeyTranslator keys;
    const auto result = keys.keyDown(row.scancode, row.modifiers);
    EXPECT_FALSE(result.toggleFullscreen);
    // Compares the optionals themselves, so a key that should wait for its text event fails if it
    // gives any word, even 0.
    EXPECT_EQ(result.word, row.word);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeyDown, testing::ValuesIn(keyRows),
                         [](const testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

TEST(WindowKeys, AltEnterBelongsToTheWindow) {
    KeyTranslator keys;
    for (const SDL_Scancode enter : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        // The Alt state alone separates this from plain Enter, which gives 0x1C0D. With no word
        // returned, the program never sees the key press that switched the window.
        const auto result = keys.keyDown(enter, KMOD_LALT);
        EXPECT_TRUE(result.toggleFullscreen);
        EXPECT_FALSE(result.word);
    }
}

struct TextRow {
    const char* name;
    // One event can carry several characters, and one character can take several bytes.
    const char* utf8;
    std::uint16_t modifiers;
    std::vector<std::uint16_t> words;
};

// "H!" gives one word for each character, 0x2348 and 0x0221. The two bytes C3 A9 are a single
// letter, code 0x82 in code page 437, with scan code 0 because no key is known for it. Text
// arriving with Alt or Ctrl held is dropped because the key press already gave its word, as Alt+F
// does with 0x2100, and the key would count twice.
const TextRow textRows[] = {
    {"LowerCase", "a", 0, {0x1E61}},
    {"ShiftedCapitalAndPunctuation", "H!", KMOD_LSHIFT, {0x2348, 0x0221}},
    {"Space", " ", 0, {0x3920}},
    {"LetterAboveAsciiHasNoScanCode", "\xC3\xA9", 0, {0x0082}},
    {"OutsideCodePage437IsDropped", "\xE2\x82\xAC", 0, {}},
    {"AltTextIsDropped", "f", KMOD_LALT, {}},
    {"CtrlTextIsDropped", "a", KMOD_LCTRL, {}},
};

class WindowTextInput : public testing::TestWithParam<TextRow> {};

TEST_P(WindowTextInput, GivesTheWordsOfTheCharacters) {
    const TextRow& row = GetParam();
    KeyTranslator keys;
    // Vector equality also checks the order, so characters must come out as they were typed.
    EXPECT_EQ(keys.textInput(row.utf8, row.modifiers), row.words);
}

INSTANTIATE_TEST_SUITE_P(Text, WindowTextInput, testing::ValuesIn(textRows),
                         [](const testing::TestParamInfo<TextRow>& info) { return std::string(info.param.name); });

TEST(WindowKeys, KeypadOperatorIsTypedOnceNotAgainAsText) {
    // One translator has to see all three events, since what is tested is the memory it keeps from
    // the key press to the text.
    KeyTranslator keys;
    // The keypad key gives its word at once, with its own scan code 0x37 and the character 0x2A.
    EXPECT_EQ(keys.keyDown(SDL_SCANCODE_KP_MULTIPLY, 0).word, std::optional<std::uint16_t>(0x372A));
    // SDL also reports the same press as text, and this is the one event to be swallowed.
    EXPECT_TRUE(keys.textInput("*", 0).empty());
    // The same character typed on the main keyboard afterwards still arrives.
    EXPECT_EQ(keys.textInput("*", KMOD_LSHIFT), std::vector<std::uint16_t>{0x092A});
}

}  // namespace
