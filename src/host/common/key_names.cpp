/*
 * Turns the name of a key into its BIOS word. A name of one character is looked up by that
 * character as written; longer names are compared without regard to case, first with the fixed
 * table and then with the pattern of Alt+ and a letter. A name that fits none of these gives
 * nullopt.
 */
#include "host/common/key_names.h"

#include <array>

#include "host/common/bios_key_table.h"
#include "host/common/character_keys.h"

namespace host {

namespace {

// Folds only the ASCII letters A to Z, whatever the locale, so "pgdn" finds PgDn.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

struct NamedKey {
    std::string_view name;
    PcKey key;
    KeyModifiers modifiers;
};

// KeyModifiers is filled by position: the second flag is Ctrl, and keyWordForName sets the third
// for Alt.
constexpr KeyModifiers ctrl{false, true, false};

constexpr std::array<NamedKey, 33> namedKeys{{
    {"Space", PcKey::Space, {}},
    {"Esc", PcKey::Esc, {}},
    {"Enter", PcKey::Enter, {}},
    {"Backspace", PcKey::Backspace, {}},
    {"Tab", PcKey::Tab, {}},
    {"F1", PcKey::F1, {}},
    {"F2", PcKey::F2, {}},
    {"F3", PcKey::F3, {}},
    {"F4", PcKey::F4, {}},
    {"F5", PcKey::F5, {}},
    {"F6", PcKey::F6, {}},
    {"F7", PcKey::F7, {}},
    {"F8", PcKey::F8, {}},
    {"F9", PcKey::F9, {}},
    {"F10", PcKey::F10, {}},
    {"F11", PcKey::F11, {}},
    {"F12", PcKey::F12, {}},
    {"Up", PcKey::Up, {}},
    {"Down", PcKey::Down, {}},
    {"Left", PcKey::Left, {}},
    {"Right", PcKey::Right, {}},
    {"Home", PcKey::Home, {}},
    {"End", PcKey::End, {}},
    {"PgUp", PcKey::PageUp, {}},
    {"PgDn", PcKey::PageDown, {}},
    {"Ins", PcKey::Insert, {}},
    {"Del", PcKey::Delete, {}},
    {"Ctrl+Home", PcKey::Home, ctrl},
    {"Ctrl+End", PcKey::End, ctrl},
    {"Ctrl+Up", PcKey::Up, ctrl},
    {"Ctrl+Down", PcKey::Down, ctrl},
    {"Ctrl+Z", PcKey::Z, ctrl},
    {"Ctrl+Y", PcKey::Y, ctrl},
}};

}  // namespace

std::optional<std::uint16_t> keyWordForName(std::string_view name) {
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        // 33 to 126 are the printable ASCII characters without the space, which has to be written
        // as Space.
        if (c < 33 || c > 126) return std::nullopt;
        return keyWordForCharacter(c);
    }
    for (const NamedKey& named : namedKeys) {
        if (sameLetters(named.name, name)) return biosKeyWord(named.key, named.modifiers);
    }
    if (name.size() == 5 && sameLetters(name.substr(0, 4), "Alt+")) {
        char letter = name[4];
        // Alt+X and Alt+x give the same word, since the letter is made lower case before its key
        // is looked up.
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter + 32);
        if (letter < 'a' || letter > 'z') return std::nullopt;
        return biosKeyWord(keyForCharacter(letter)->key, {false, false, true});
    }
    return std::nullopt;
}

}  // namespace host
