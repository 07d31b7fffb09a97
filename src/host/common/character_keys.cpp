#include "host/common/character_keys.h"

#include "host/common/bios_key_table.h"

namespace host {

namespace {

// The control characters that keys of their own type.
std::optional<PcKey> keyForControlCharacter(std::uint8_t character) {
    // Ctrl+H types 8 too, but Backspace is chosen: 0x0E08, not 0x2308.
    switch (character) {
    case 8: return PcKey::Backspace;
    case 9: return PcKey::Tab;
    case 13: return PcKey::Enter;
    case 27: return PcKey::Esc;
    default: return std::nullopt;
    }
}

}  // namespace

std::uint16_t keyWordForCharacter(std::uint8_t character) {
    if (const auto key = keyForControlCharacter(character)) return biosKeyWords(*key).normal;
    if (character < 128) {
        if (const auto typed = keyForCharacter(static_cast<char>(character))) {
            const BiosKeyWords& words = biosKeyWords(typed->key);
            return typed->shift ? words.shift : words.normal;
        }
    }
    // Widening leaves the high byte 0: 0x82 gives 0x0082, and a control code without a key, such
    // as 3, gives 0x0003.
    return character;
}

bool typesTextCharacter(std::uint16_t word) {
    const auto character = static_cast<std::uint8_t>(word & 0xFF);
    const auto scanCode = static_cast<std::uint8_t>(word >> 8);
    if (character == 13 || character == 9) return true;
    // E0h with a scan code is a grey key of the enhanced keyboard.
    return character >= 32 && character != 127 && !(character == 0xE0 && scanCode != 0);
}

}  // namespace host
