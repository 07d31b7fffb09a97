/*
 * Turns the keyboard's words into keys and the mouse driver's status into button states, one poll
 * at a time. The result of resetMouse belongs in MouseState::buttons before the first poll,
 * because the button reads ask the driver only when that is not 0.
 */
#include "services/input.h"

#include "machine/machine.h"

namespace services {

namespace {

// The low byte is the character and the high byte the scan code: 4900h and 49E0h both give Page
// Up, while 1E61h gives 'a' and drops its scan code.
Key keyFromWord(std::uint16_t word) {
    const auto character = static_cast<std::uint8_t>(word & 0xFF);
    const auto scanCode = static_cast<std::uint8_t>(word >> 8);
    // The enhanced keyboard marks the grey keys with E0h; they read like
    // their keypad twins.
    const bool grey = character == 0xE0 && scanCode != 0;
    if (character == 0 || grey) return Key::ofScan(scanCode);
    return Key{character, 0, false};
}

constexpr std::uint8_t upperCased(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c;
}

}  // namespace

Key readKey(machine::Machine& machine) {
    const auto word = machine.readKeyWord(false);
    return word ? keyFromWord(*word) : Key{};
}

bool isClickerKey(Key key) {
    if (key.extended) return key.scan == scan::pgUp || key.scan == scan::pgDn;
    return key.is('B') || key.is('b') || key.is('.');
}

Key upperCaseKey(Key key) {
    if (key.extended) key.scan = upperCased(key.scan);
    else key.code = upperCased(key.code);
    return key;
}

std::int16_t charCodeAt(std::string_view text, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > text.size()) return -1;
    // Going through an unsigned byte keeps 80h-FFh positive, so no character is confused with -1.
    return static_cast<std::uint8_t>(text[static_cast<std::size_t>(position - 1)]);
}

std::string upperCaseKey(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(upperCased(static_cast<std::uint8_t>(c)));
    return result;
}

void flushKeys(machine::Machine& machine) {
    for (int i = 0; i < 15; ++i) machine.readKeyWord(true);
}

std::int16_t resetMouse(machine::Machine& machine) {
    // No driver when the interrupt vector's segment is 0: the driver is not called.
    const auto& memory = machine.memory();
    // A vector is four bytes, offset then segment, so vector 33h has its segment at CEh, low byte
    // first.
    const unsigned segment = memory.read(0x33 * 4 + 2) | (memory.read(0x33 * 4 + 3) << 8);
    if (segment == 0) return 0;
    const auto result = machine.mouseReset();
    // Status 0 gives the same 0 as a missing driver, so present() is false for both.
    if (result.status == 0) return 0;
    return result.buttons;
}

MouseButtons readMouseButtons(machine::Machine& machine, const MouseState& mouse) {
    if (!mouse.present()) return {};
    const std::uint16_t status = machine.mouseButtonStatus();
    // Bit 0 is the left button and bit 1 the right: status 2 gives left up, right down.
    return {(status & 1) ? Button::Down : Button::Up, (status & 2) ? Button::Down : Button::Up};
}

void pollMouse(machine::Machine& machine, MouseState& mouse) {
    const MouseButtons buttons = readMouseButtons(machine, mouse);
    mouse.left = buttons.left;
    mouse.right = buttons.right;
}

}  // namespace services
