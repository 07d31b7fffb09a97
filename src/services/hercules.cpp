#include <array>
#include <cstdlib>
#include <utility>

#include "machine/framebuffer.h"
#include "machine/machine.h"
#include "machine/video_modes.h"
#include "services/graphics.h"

// The Hercules card's graphics, written against its ports and memory: the
// BIOS knows nothing of them.
namespace services {

namespace {

constexpr machine::FramebufferLayout picture = machine::herculesFramebuffer;
constexpr std::uint16_t herculesSegment = picture.segment;
constexpr std::array<std::uint8_t, 10> HgcCrtcTable{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03};
// The bytes of one bank that hold rows: 87 rows of 90 bytes.
constexpr std::uint32_t bankRowBytes = (picture.height / picture.banks()) * picture.bytesPerRow;

// The offset is 16-bit, so any row number stays inside the card's segment.
std::uint16_t pixelOffset(std::int16_t x, std::int16_t y) {
    return static_cast<std::uint16_t>(machine::rowOffset(picture, y) + (x >> 3));
}

// The offset must be that of the byte holding x; x itself only picks the bit, and the byte's other
// seven pixels are kept.
void setBit(machine::Machine& machine, std::uint16_t offset, std::int16_t x, bool on) {
    auto& memory = machine.memory();
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    const std::uint8_t old = memory.readByte(herculesSegment, offset);
    memory.writeByte(herculesSegment, offset, on ? (old | bit) : (old & ~bit));
}

}  // namespace

void HgcGraphics(machine::Machine& machine, bool on) {
    if (!on) {
        // The BIOS takes the card back into text; a colour display without
        // that mode keeps its own.
        machine.setVideoMode(machine::videoMode::monochromeText);
        return;
    }
    machine.out(0x3BF, 0x01);
    machine.out(0x3B8, 0x02);
    for (std::size_t i = 0; i < HgcCrtcTable.size(); ++i) {
        machine.out(0x3B4, static_cast<std::uint8_t>(i));
        machine.out(0x3B5, HgcCrtcTable[i]);
    }
    HgcClear(machine, 0);
    machine.out(0x3B8, 0x0A);
}

void HgcClear(machine::Machine& machine, std::int16_t value) {
    const std::uint8_t fill = (value & 1) ? 0xFF : 0x00;
    for (int bank = 0; bank < picture.banks(); ++bank) {
        // Rows 0, 1, 2 and so on each begin a bank, so a row's address serves as the bank's start.
        // Just the bytes that hold rows are filled, 87 * 90 = 7830, and the rest of the bank is
        // left alone.
        machine.memory().fillVideo(machine::rowAddress(picture, bank), bankRowBytes, fill);
    }
}

void HgcPlot(machine::Machine& machine, std::int16_t x, std::int16_t y, std::int16_t colour) {
    setBit(machine, pixelOffset(x, y), x, (colour & 1) != 0);
}

void HgcLine(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour) {
    if (y1 != y2) return;
    // Pixels up to a byte boundary, whole words over the middle, pixels again at the end.
    std::int16_t x = std::min(x1, x2);
    int remaining = std::abs(x2 - x1) + 1;
    while ((x & 7) != 0 && remaining > 0) {
        HgcPlot(machine, x++, y1, colour);
        --remaining;
    }
    const std::uint16_t word = (colour & 1) != 0 ? 0xFFFF : 0x0000;
    while (remaining >= 16) {
        machine.memory().writeWord(herculesSegment, pixelOffset(x, y1), word);
        x = static_cast<std::int16_t>(x + 16);
        remaining -= 16;
    }
    while (remaining > 0) {
        HgcPlot(machine, x++, y1, colour);
        --remaining;
    }
}

}  // namespace services
