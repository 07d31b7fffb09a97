/*
 * Derives what is on screen from the current mode and video memory, keeping no state of its own.
 * Callers choose between visibleCell and visiblePixel by the kind currentScreen returns, as
 * neither checks that the mode suits it.
 */
#include "machine/screen_view.h"

#include "machine/framebuffer.h"
#include "machine/machine.h"
#include "machine/video_modes.h"

namespace machine {

ScreenShape currentScreen(const Machine& machine) {
    const auto picture = framebufferLayout(machine.videoMode(), machine.herculesGraphics());
    if (!picture) return {ScreenKind::Text, 80, 25};
    return {ScreenKind::Graphics, picture->width, picture->height};
}

TextCell visibleCell(const Machine& machine, int row, int column) {
    const std::uint32_t base = std::uint32_t{videoMode::textSegment(machine.videoMode())} << 4;
    // Two bytes a cell, character first: row 1, column 2 lies 164 bytes past the base. Column 80
    // would run into the next row.
    const std::uint32_t address = base + static_cast<std::uint32_t>((row * 80 + column) * 2);
    return {machine.memory().read(address), machine.memory().read(address + 1)};
}

bool visiblePixel(const Machine& machine, int x, int y) {
    const Memory& memory = machine.memory();
    // The leftmost pixel is the high bit: x = 10 tests mask 20h in byte 1 of the row.
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    return (memory.read(rowAddress(shownFramebuffer(machine), y) + static_cast<std::uint32_t>(x / 8)) & bit) != 0;
}

FramebufferLayout shownFramebuffer(const Machine& machine) {
    return framebufferLayout(machine.videoMode(), machine.herculesGraphics()).value_or(vgaFramebuffer);
}

const char* modeName(const Machine& machine) {
    // Tested first because the card's graphics mode is set through ports and leaves the BIOS mode
    // unchanged.
    if (machine.herculesGraphics()) return "hgc";
    switch (machine.videoMode()) {
    case videoMode::colourText: return "03";
    case videoMode::cgaGraphics: return "06";
    case videoMode::monochromeText: return "07";
    case videoMode::egaGraphics: return "10";
    case videoMode::vgaTwoColour: return "11";
    case videoMode::vgaGraphics: return "12";
    default: return "??";
    }
}

}  // namespace machine
