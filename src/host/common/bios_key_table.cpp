/*
 * Translates PC keys with modifiers into the 16-bit words a BIOS keyboard read returns, and
 * characters into the key that types them on a US layout. The two lookups chain: keyForCharacter
 * finds the key and whether Shift is needed, and biosKeyWord then picks that key's word for the
 * modifiers held. Both work from constant tables and keep no state, so calls may come in any
 * order. Keys or combinations without an entry give an empty result rather than a zero word.
 */
#include "host/common/bios_key_table.h"

#include <array>

namespace host {

namespace {

// Sizes the table by the enumeration, whose numeric values index it directly. A key added to PcKey
// needs its row at the same position: a missing row at the end would still compile and be filled
// with zeros, and a misplaced one would shift the words of the keys after it. In a word the high
// byte is the scan code, or an extended code, and the low byte the character: 0x1E61 is scan code
// 0x1E with "a" (0x61).
constexpr std::size_t keyCount = static_cast<std::size_t>(PcKey::Count);

// In the order of PcKey. Columns: normal, Shift, Ctrl, Alt.
constexpr std::array<BiosKeyWords, keyCount> table{{
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x2960, 0x297E, 0x0000, 0x2900},  // `
    {0x0231, 0x0221, 0x0000, 0x7800},  // 1
    {0x0332, 0x0340, 0x0300, 0x7900},  // 2
    {0x0433, 0x0423, 0x0000, 0x7A00},  // 3
    {0x0534, 0x0524, 0x0000, 0x7B00},  // 4
    {0x0635, 0x0625, 0x0000, 0x7C00},  // 5
    {0x0736, 0x075E, 0x071E, 0x7D00},  // 6
    {0x0837, 0x0826, 0x0000, 0x7E00},  // 7
    {0x0938, 0x092A, 0x0000, 0x7F00},  // 8
    {0x0A39, 0x0A28, 0x0000, 0x8000},  // 9
    {0x0B30, 0x0B29, 0x0000, 0x8100},  // 0
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // -
    {0x0D3D, 0x0D2B, 0x0000, 0x8300},  // =
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1071, 0x1051, 0x1011, 0x1000},  // Q
    {0x1177, 0x1157, 0x1117, 0x1100},  // W
    {0x1265, 0x1245, 0x1205, 0x1200},  // E
    {0x1372, 0x1352, 0x1312, 0x1300},  // R
    {0x1474, 0x1454, 0x1414, 0x1400},  // T
    {0x1579, 0x1559, 0x1519, 0x1500},  // Y
    {0x1675, 0x1655, 0x1615, 0x1600},  // U
    {0x1769, 0x1749, 0x1709, 0x1700},  // I
    {0x186F, 0x184F, 0x180F, 0x1800},  // O
    {0x1970, 0x1950, 0x1910, 0x1900},  // P
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},  // [
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},  // ]
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // Backslash
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},  // A
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},  // S
    {0x2064, 0x2044, 0x2004, 0x2000},  // D
    {0x2166, 0x2146, 0x2106, 0x2100},  // F
    {0x2267, 0x2247, 0x2207, 0x2200},  // G
    {0x2368, 0x2348, 0x2308, 0x2300},  // H
    {0x246A, 0x244A, 0x240A, 0x2400},  // J
    {0x256B, 0x254B, 0x250B, 0x2500},  // K
    {0x266C, 0x264C, 0x260C, 0x2600},  // L
    {0x273B, 0x273A, 0x0000, 0x2700},  // ;
    {0x2827, 0x2822, 0x0000, 0x2800},  // '
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},  // Z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},  // X
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},  // C
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},  // V
    {0x3062, 0x3042, 0x3002, 0x3000},  // B
    {0x316E, 0x314E, 0x310E, 0x3100},  // N
    {0x326D, 0x324D, 0x320D, 0x3200},  // M
    {0x332C, 0x333C, 0x0000, 0x3300},  // ,
    {0x342E, 0x343E, 0x0000, 0x3400},  // .
    {0x352F, 0x353F, 0x0000, 0x3500},  // /
    {0x3920, 0x3920, 0x3920, 0x3920},  // Space
    {0x5200, 0x5200, 0x9200, 0xA200},  // Insert
    {0x5300, 0x5300, 0x9300, 0xA300},  // Delete
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // PageUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PageDown
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x352F, 0x352F, 0x9500, 0xA400},  // keypad /
    {0x372A, 0x372A, 0x9600, 0x3700},  // keypad *
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // keypad -
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // keypad +
    {0x1C0D, 0x1C0D, 0x1C0A, 0xA600},  // keypad Enter
}};

// One key that types two different characters, without and with Shift.
struct CharacterKey {
    char normal;
    char shifted;
    PcKey key;
};

// These 47 pairs hold the 94 printable ASCII characters other than the space. The size is written
// out, so removing a row without lowering it would leave an entry of zeros that matches the NUL
// character.
constexpr std::array<CharacterKey, 47> characterKeys{{
    {'`', '~', PcKey::Backquote},
    {'1', '!', PcKey::Digit1},
    {'2', '@', PcKey::Digit2},
    {'3', '#', PcKey::Digit3},
    {'4', '$', PcKey::Digit4},
    {'5', '%', PcKey::Digit5},
    {'6', '^', PcKey::Digit6},
    {'7', '&', PcKey::Digit7},
    {'8', '*', PcKey::Digit8},
    {'9', '(', PcKey::Digit9},
    {'0', ')', PcKey::Digit0},
    {'-', '_', PcKey::Minus},
    {'=', '+', PcKey::Equals},
    {'q', 'Q', PcKey::Q},
    {'w', 'W', PcKey::W},
    {'e', 'E', PcKey::E},
    {'r', 'R', PcKey::R},
    {'t', 'T', PcKey::T},
    {'y', 'Y', PcKey::Y},
    {'u', 'U', PcKey::U},
    {'i', 'I', PcKey::I},
    {'o', 'O', PcKey::O},
    {'p', 'P', PcKey::P},
    {'[', '{', PcKey::LeftBracket},
    {']', '}', PcKey::RightBracket},
    {'\\', '|', PcKey::Backslash},
    {'a', 'A', PcKey::A},
    {'s', 'S', PcKey::S},
    {'d', 'D', PcKey::D},
    {'f', 'F', PcKey::F},
    {'g', 'G', PcKey::G},
    {'h', 'H', PcKey::H},
    {'j', 'J', PcKey::J},
    {'k', 'K', PcKey::K},
    {'l', 'L', PcKey::L},
    {';', ':', PcKey::Semicolon},
    {'\'', '"', PcKey::Quote},
    {'z', 'Z', PcKey::Z},
    {'x', 'X', PcKey::X},
    {'c', 'C', PcKey::C},
    {'v', 'V', PcKey::V},
    {'b', 'B', PcKey::B},
    {'n', 'N', PcKey::N},
    {'m', 'M', PcKey::M},
    {',', '<', PcKey::Comma},
    {'.', '>', PcKey::Period},
    {'/', '?', PcKey::Slash},
}};

}  // namespace

// The remainder keeps a value outside the enumeration within the table; PcKey::Count itself wraps
// round to the first row, Esc. The reference is to constant static data and stays valid for the
// whole run.
const BiosKeyWords& biosKeyWords(PcKey key) { return table[static_cast<std::size_t>(key) % keyCount]; }

// Gives the one word for a key press. The redo exception has to come before the table lookup,
// because the table has a single Ctrl column and could not tell Ctrl+Shift+Z from Ctrl+Z; with Alt
// held as well, the ordinary lookup applies.
std::optional<std::uint16_t> biosKeyWord(PcKey key, KeyModifiers modifiers) {
    // The BIOS gives Ctrl+Shift+Z as Ctrl+Z; it is the editors' other redo
    // key, so it comes as Ctrl+Y, the program's redo.
    if (key == PcKey::Z && modifiers.ctrl && modifiers.shift && !modifiers.alt) return biosKeyWords(PcKey::Y).ctrl;
    const BiosKeyWords& words = biosKeyWords(key);
    // One column is chosen, with Alt before Ctrl before Shift, and the weaker modifiers are
    // ignored. Ctrl+Shift+A thus gives 0x1E01, the same as Ctrl+A, and Ctrl+Alt+A gives 0x1E00,
    // the same as Alt+A.
    const std::uint16_t word = modifiers.alt     ? words.alt
                               : modifiers.ctrl  ? words.ctrl
                               : modifiers.shift ? words.shift
                                                 : words.normal;
    // Zero marks a combination that yields no key, such as Ctrl+1; in this table it occurs only in
    // the Ctrl column.
    if (word == 0) return std::nullopt;
    return word;
}

// Finds the key by a linear search and reports whether Shift must be held: "?" gives Slash with
// Shift, for which biosKeyWord returns 0x353F, whose low byte is "?" again. Control characters
// such as Tab or CR, and codes beyond ASCII, find no key here, so a caller has to handle them
// separately.
std::optional<TypedKey> keyForCharacter(char character) {
    // The space is missing from the pairs because Shift does not change it; it is reported as
    // unshifted.
    if (character == ' ') return TypedKey{PcKey::Space, false};
    for (const CharacterKey& entry : characterKeys) {
        if (entry.normal == character) return TypedKey{entry.key, false};
        if (entry.shifted == character) return TypedKey{entry.key, true};
    }
    return std::nullopt;
}

}  // namespace host
