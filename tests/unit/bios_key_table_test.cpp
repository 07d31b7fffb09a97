/*
 * Checks the words that key presses put into the keyboard buffer, with the scan code in the high
 * byte and the character in the low byte. Printable characters go two ways, through a key and
 * biosKeyWord and directly through keyWordForCharacter, and both results must agree. A table then
 * fixes the words of special keys and of keys with modifiers. The last tests cover combinations
 * that give no word and tell apart the words that typed text can produce from those of commands.
 */
#include <gtest/gtest.h>

#include "host/common/bios_key_table.h"
#include "host/common/character_keys.h"

namespace {

using host::PcKey;

TEST(BiosKeyTable, EveryTypedCharacterGivesTheWordOfItsKey) {
    // The window types characters through keys, the tape through characters:
    // both must put the same word into the buffer.
    for (int c = 33; c < 127; ++c) {
        // The range 33 to 126 is printable ASCII without the space. Both lookups return optionals,
        // so each is asserted before it is dereferenced.
        const auto typed = host::keyForCharacter(static_cast<char>(c));
        ASSERT_TRUE(typed) << "no key types '" << static_cast<char>(c) << "'";
        const auto word = host::biosKeyWord(typed->key, {typed->shift, false, false});
        ASSERT_TRUE(word);
        EXPECT_EQ(*word, host::keyWordForCharacter(static_cast<std::uint8_t>(c))) << static_cast<char>(c);
    }
}

struct WordCase {
    const char* name;
    PcKey key;
    // The flags stand in the order shift, ctrl, alt, as the case names show; {} means that none is
    // held.
    host::KeyModifiers modifiers;
    std::uint16_t word;
};

class BiosKeyWord : public testing::TestWithParam<WordCase> {};

TEST_P(BiosKeyWord, MatchesTheBios) {
    const auto word = host::biosKeyWord(GetParam().key, GetParam().modifiers);
    ASSERT_TRUE(word);
    EXPECT_EQ(*word, GetParam().word);
}

// Ctrl+Z is 0x2C1A: scan code 2C and control character 1A, for the 26th letter. With shift added
// the word becomes 0x1519, the same as Ctrl+Y, so a reader of the buffer cannot tell these two
// apart. The function keys and Alt combinations have a low byte of zero.
INSTANTIATE_TEST_SUITE_P(
    Keys, BiosKeyWord,
    testing::Values(WordCase{"alt_i", PcKey::I, {false, false, true}, 0x1700},
                    WordCase{"alt_d", PcKey::D, {false, false, true}, 0x2000},
                    WordCase{"alt_f", PcKey::F, {false, false, true}, 0x2100},
                    WordCase{"alt_c", PcKey::C, {false, false, true}, 0x2E00}, WordCase{"f1", PcKey::F1, {}, 0x3B00},
                    WordCase{"f10", PcKey::F10, {}, 0x4400},
                    WordCase{"ctrl_home", PcKey::Home, {false, true, false}, 0x7700},
                    WordCase{"ctrl_end", PcKey::End, {false, true, false}, 0x7500},
                    WordCase{"shift_up_stays_up", PcKey::Up, {true, false, false}, 0x4800},
                    WordCase{"enter", PcKey::Enter, {}, 0x1C0D}, WordCase{"backspace", PcKey::Backspace, {}, 0x0E08},
                    WordCase{"esc", PcKey::Esc, {}, 0x011B}, WordCase{"del", PcKey::Delete, {}, 0x5300},
                    WordCase{"ctrl_up", PcKey::Up, {false, true, false}, 0x8D00},
                    WordCase{"ctrl_down", PcKey::Down, {false, true, false}, 0x9100},
                    WordCase{"ctrl_z", PcKey::Z, {false, true, false}, 0x2C1A},
                    WordCase{"ctrl_y", PcKey::Y, {false, true, false}, 0x1519},
                    WordCase{"ctrl_shift_z_is_the_redo_key", PcKey::Z, {true, true, false}, 0x1519},
                    WordCase{"ctrl_shift_y", PcKey::Y, {true, true, false}, 0x1519}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BiosKeyTable, CombinationsTheBiosDropsGiveNothing) {
    EXPECT_FALSE(host::biosKeyWord(PcKey::Digit1, {false, true, false}));
    EXPECT_FALSE(host::biosKeyWord(PcKey::Comma, {false, true, false}));
}

}  // namespace

namespace {

// What a pasted text's characters type, and what no text types.
TEST(TypesTextCharacter, TheKeysOfATextsCharactersOnly) {
    struct Case {
        const char* name;
        std::uint16_t word;
        bool text;
    };
    // The low byte alone does not decide: 0x00E0 and 0x48E0 both end in E0, yet the first, with
    // scan code 0, is text and the second is an arrow key.
    const Case cases[] = {
        {"a_letter", host::keyWordForCharacter('a'), true},
        {"a_space", host::keyWordForCharacter(' '), true},
        {"enter", host::keyWordForCharacter('\r'), true},
        {"tab", host::keyWordForCharacter('\t'), true},
        {"a_code_page_437_letter", host::keyWordForCharacter(0x82), true},
        {"alpha_typed_at_the_keypad", 0x00E0, true},
        {"escape", host::keyWordForCharacter(27), false},
        {"backspace", host::keyWordForCharacter(8), false},
        {"ctrl_z", 0x2C1A, false},
        {"up", 0x4800, false},
        {"grey_up", 0x48E0, false},
        {"f2", 0x3C00, false},
    };
    for (const Case& c : cases) EXPECT_EQ(host::typesTextCharacter(c.word), c.text) << c.name;
}

}  // namespace
