#include "host/common/key_names.h"

#include <array>
#include <utility>

#include "host/common/character_keys.h"

namespace host {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

constexpr std::array<std::pair<std::string_view, std::uint16_t>, 26> namedKeys{{
    {"Space", 0x3920},    {"Esc", 0x011B},      {"Enter", 0x1C0D}, {"Backspace", 0x0E08}, {"Tab", 0x0F09},
    {"F1", 0x3B00},       {"F2", 0x3C00},       {"F3", 0x3D00},    {"F4", 0x3E00},        {"F5", 0x3F00},
    {"F6", 0x4000},       {"F7", 0x4100},       {"F8", 0x4200},    {"F9", 0x4300},        {"F10", 0x4400},
    {"F11", 0x8500},      {"F12", 0x8600},      {"Up", 0x4800},    {"Down", 0x5000},      {"Left", 0x4B00},
    {"Right", 0x4D00},    {"Home", 0x4700},     {"End", 0x4F00},   {"PgUp", 0x4900},      {"PgDn", 0x5100},
    {"Ins", 0x5200},
}};

constexpr std::array<std::pair<std::string_view, std::uint16_t>, 3> moreKeys{{
    {"Del", 0x5300}, {"Ctrl+Home", 0x7700}, {"Ctrl+End", 0x7500},
}};

}  // namespace

std::optional<std::uint16_t> keyWordForName(std::string_view name) {
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        if (c < 33 || c > 126) return std::nullopt;
        return keyWordForCharacter(c);
    }
    for (const auto& [text, word] : namedKeys) {
        if (sameLetters(text, name)) return word;
    }
    for (const auto& [text, word] : moreKeys) {
        if (sameLetters(text, name)) return word;
    }
    if (name.size() == 5 && sameLetters(name.substr(0, 4), "Alt+")) {
        char letter = name[4];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
        if (letter < 'A' || letter > 'Z') return std::nullopt;
        // Alt+letter: no character, the letter key's scan code.
        return static_cast<std::uint16_t>(keyWordForCharacter(static_cast<std::uint8_t>(letter)) & 0xFF00);
    }
    return std::nullopt;
}

}  // namespace host
