#include "machine/screen_view.h"

#include "machine/machine.h"

namespace machine {

ScreenShape currentScreen(const Machine& machine) {
    if (machine.herculesGraphics()) return {ScreenKind::Graphics, 720, 348};
    switch (machine.videoMode()) {
    case 0x06: return {ScreenKind::Graphics, 640, 200};
    case 0x10: return {ScreenKind::Graphics, 640, 350};
    case 0x11:
    case 0x12: return {ScreenKind::Graphics, 640, 480};
    default: return {ScreenKind::Text, 80, 25};
    }
}

TextCell visibleCell(const Machine& machine, int row, int column) {
    const std::uint32_t base = machine.videoMode() == 0x07 ? 0xB0000 : 0xB8000;
    const std::uint32_t address = base + static_cast<std::uint32_t>((row * 80 + column) * 2);
    return {machine.memory().read(address), machine.memory().read(address + 1)};
}

bool visiblePixel(const Machine& machine, int x, int y) {
    const Memory& memory = machine.memory();
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    std::uint32_t address = 0;
    if (machine.herculesGraphics()) {
        address = 0xB0000 + 0x2000 * static_cast<std::uint32_t>(y % 4) + 90 * static_cast<std::uint32_t>(y / 4) +
                  static_cast<std::uint32_t>(x / 8);
    } else if (machine.videoMode() == 0x06) {
        address = 0xB8000 + 0x2000 * static_cast<std::uint32_t>(y & 1) + 80 * static_cast<std::uint32_t>(y / 2) +
                  static_cast<std::uint32_t>(x / 8);
    } else {
        address = 0xA0000 + 80 * static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(x / 8);
    }
    return (memory.read(address) & bit) != 0;
}

const char* modeName(const Machine& machine) {
    if (machine.herculesGraphics()) return "hgc";
    switch (machine.videoMode()) {
    case 0x03: return "03";
    case 0x06: return "06";
    case 0x07: return "07";
    case 0x10: return "10";
    case 0x11: return "11";
    case 0x12: return "12";
    default: return "??";
    }
}

}  // namespace machine
