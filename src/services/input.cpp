#include "services/input.h"

#include "machine/machine.h"

namespace services {

namespace {

KeyCode keyFromWord(std::uint16_t word) {
    const auto character = static_cast<char>(word & 0xFF);
    const auto scanCode = static_cast<char>(word >> 8);
    // The enhanced keyboard marks the grey keys with E0h; they read like
    // their keypad twins.
    const bool grey = (word & 0xFF) == 0xE0 && scanCode != 0;
    if (character == 0 || grey) return KeyCode{'\0', scanCode};
    return KeyCode(1, character);
}

}  // namespace

KeyCode readKey(machine::Machine& machine) {
    const auto word = machine.readKeyWord(false);
    return word ? keyFromWord(*word) : KeyCode{};
}

bool isClickerKey(std::string_view key) {
    if (key.size() == 2 && key[0] == '\0') {
        const std::int16_t scanCode = charCodeAt(key, 2);
        return scanCode == scan::pgUp || scanCode == scan::pgDn;
    }
    return key == "B" || key == "b" || key == ".";
}

std::int16_t charCodeAt(std::string_view text, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > text.size()) return -1;
    return static_cast<std::uint8_t>(text[static_cast<std::size_t>(position - 1)]);
}

std::string upperCaseKey(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return result;
}

void flushKeys(machine::Machine& machine) {
    for (int i = 0; i < 15; ++i) machine.readKeyWord(true);
}

std::int16_t resetMouse(machine::Machine& machine) {
    // No driver when the interrupt vector's segment is 0: the driver is not called.
    const auto& memory = machine.memory();
    const unsigned segment = memory.read(0x33 * 4 + 2) | (memory.read(0x33 * 4 + 3) << 8);
    if (segment == 0) return 0;
    const auto result = machine.mouseReset();
    if (result.status == 0) return 0;
    return result.buttons;
}

MouseButtons readMouseButtons(machine::Machine& machine, const MouseState& mouse) {
    if (!mouse.present()) return {0, 0};
    const std::uint16_t status = machine.mouseButtonStatus();
    return {static_cast<std::int16_t>((status & 1) ? -1 : 0), static_cast<std::int16_t>((status & 2) ? -1 : 0)};
}

void pollMouse(machine::Machine& machine, MouseState& mouse) {
    const MouseButtons buttons = readMouseButtons(machine, mouse);
    mouse.left = buttons.left;
    mouse.right = buttons.right;
}

}  // namespace services
