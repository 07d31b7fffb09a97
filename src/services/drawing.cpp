/*
 * Sets the graphics mode for an adapter, and draws horizontal lines and filled boxes by changing
 * single bits in video memory. Each drawing call looks up the layout of the mode then in force,
 * clips its coordinates to that picture, reduces the colour to on or off, and sets the pixels one
 * by one. The mode must therefore be set first: without a layout for it, drawing does nothing.
 */
#include <algorithm>
#include <cstdlib>

#include "machine/dos_error.h"
#include "machine/framebuffer.h"
#include "machine/machine.h"
#include "machine/video_modes.h"
#include "services/graphics.h"

// The BIOS graphics modes and the line and box services of the colour adapters.
namespace services {

namespace {

struct ModeLayout {
    machine::FramebufferLayout picture;
    bool planar;  // EGA and 16-colour VGA: any colour but 0 shows
};

// The BIOS graphics modes only: Hercules graphics has lines of its own.
bool layoutOf(const machine::Machine& machine, ModeLayout& layout) {
    using namespace machine::videoMode;
    const std::uint8_t mode = machine.videoMode();
    const auto picture = machine::framebufferLayout(mode, false);
    if (!picture) return false;
    layout = {*picture, mode == egaGraphics || mode == vgaGraphics};
    return true;
}

// Eight pixels share a byte, the leftmost in the top bit: x = 10 is byte 1 of its row, mask 20h.
// The byte is read first so that its other seven pixels survive.
void setPixel(machine::Machine& machine, const ModeLayout& layout, int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= layout.picture.width || y >= layout.picture.height) return;
    const std::uint32_t address = machine::rowAddress(layout.picture, y) + static_cast<std::uint32_t>(x >> 3);
    auto& memory = machine.memory();
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    const std::uint8_t old = memory.read(address);
    memory.write(address, on ? (old | bit) : (old & ~bit));
}

// Colour 2 shows in a planar mode but not in the others, where bit 0 alone decides.
bool colourShows(const ModeLayout& layout, std::int16_t colour) {
    return layout.planar ? (colour & 0x0F) != 0 : (colour & 1) != 0;
}

}  // namespace

void SetGraphicsMode(machine::Machine& machine, AdapterKind kind) {
    using namespace machine::videoMode;
    std::uint8_t mode = vgaTwoColour;
    switch (kind) {
    case AdapterKind::Vga: mode = vgaTwoColour; break;
    case AdapterKind::Ega: mode = egaGraphics; break;
    case AdapterKind::Cga: mode = cgaGraphics; break;
    case AdapterKind::Hercules: HgcGraphics(machine, true); return;
    }
    if (!machine.setVideoMode(mode)) throw machine::DosError(machine::dosCode::invalidFunction);
}

void DrawLine(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::int16_t colour) {
    ModeLayout layout{};
    if (!layoutOf(machine, layout)) return;
    if (y1 != y2 || y1 < 0 || y1 >= layout.picture.height) return;
    const bool on = colourShows(layout, colour);
    // The ends may come in either order. A line wholly off the left, such as -20 to -5, gives 0 to
    // -5 here, and the loop never runs.
    const int from = std::max<int>(std::min(x1, x2), 0);
    const int to = std::min<int>(std::max(x1, x2), layout.picture.width - 1);
    for (int x = from; x <= to; ++x) setPixel(machine, layout, x, y1, on);
}

void FillBox(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour) {
    ModeLayout layout{};
    if (!layoutOf(machine, layout)) return;
    const bool on = colourShows(layout, colour);
    // Both corners belong to the box: y from 3 to 5 fills three rows.
    const int top = std::max<int>(std::min(y1, y2), 0);
    const int bottom = std::min<int>(std::max(y1, y2), layout.picture.height - 1);
    const int left = std::max<int>(std::min(x1, x2), 0);
    const int right = std::min<int>(std::max(x1, x2), layout.picture.width - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) setPixel(machine, layout, x, y, on);
    }
}

}  // namespace services
