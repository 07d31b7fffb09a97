#include <algorithm>
#include <array>

#include "machine/framebuffer.h"
#include "machine/machine.h"
#include "machine/video_modes.h"

// The video BIOS of the fitted adapter: which modes it grants, what its
// probes answer, the cursor.
namespace machine {

namespace {

bool adapterHasMode(Adapter adapter, std::uint8_t mode) {
    using namespace videoMode;
    switch (adapter) {
    case Adapter::Vga:
        return mode == colourText || mode == cgaGraphics || mode == monochromeText || mode == egaGraphics ||
               mode == vgaTwoColour || mode == vgaGraphics;
    case Adapter::Ega: return mode == colourText || mode == cgaGraphics || mode == egaGraphics;
    case Adapter::Cga: return mode == colourText || mode == cgaGraphics;
    case Adapter::Hercules:
    case Adapter::Mda: return mode == monochromeText;
    }
    return false;
}

// The cursor a mode set leaves: the last two scan lines of the cell.
std::array<std::uint8_t, 2> defaultCursor(Adapter adapter, std::uint8_t mode) {
    if (mode == videoMode::monochromeText) return {11, 12};
    switch (adapter) {
    case Adapter::Vga: return {13, 14};
    case Adapter::Ega: return {11, 12};
    default: return {6, 7};
    }
}

}  // namespace

void Machine::clearForMode(std::uint8_t mode) {
    auto fillCells = [&](std::uint32_t base, std::uint32_t bytes) {
        for (std::uint32_t i = 0; i < bytes; i += 2) {
            memory_.write(base + i, 0x20);
            memory_.write(base + i + 1, 0x07);
        }
    };
    // A mode set clears the adapter's whole memory: 16 KB of colour text or
    // CGA picture, 4 KB of monochrome text, the 64 KB graphics window.
    switch (mode) {
    case videoMode::colourText: fillCells(std::uint32_t{videoMode::colourTextSegment} << 4, 0x4000); break;
    case videoMode::monochromeText: fillCells(std::uint32_t{videoMode::monochromeTextSegment} << 4, 0x1000); break;
    case videoMode::cgaGraphics: memory_.fillVideo(cgaFramebuffer.base(), 0x4000, 0); break;
    default: memory_.fillVideo(vgaFramebuffer.base(), 0x10000, 0); break;
    }
}

bool Machine::setVideoMode(std::uint8_t mode) {
    if (!adapterHasMode(config_.adapter, mode)) return false;
    if (std::find(config_.refusedModes.begin(), config_.refusedModes.end(), mode) != config_.refusedModes.end()) {
        return false;
    }
    biosMode_ = mode;
    if (config_.adapter == Adapter::Hercules) {
        // The BIOS hands the card back to text: graphics off, video on.
        herculesModeControl_ = 0x28;
    }
    clearForMode(mode);
    noteModeSet(scrollTimeline_);
    writeBiosData();
    const auto shape = defaultCursor(config_.adapter, mode);
    cursor_ = Cursor{0, 0, true, shape[0], shape[1]};
    memory_.touchVideo();
    return true;
}

std::optional<std::uint8_t> Machine::displayCombination() const {
    if (config_.adapter != Adapter::Vga) return std::nullopt;
    return 0x08;  // VGA with analogue colour display
}

std::optional<Machine::EgaInfo> Machine::egaInfo() const {
    if (config_.adapter != Adapter::Vga && config_.adapter != Adapter::Ega) return std::nullopt;
    return EgaInfo{0, 3};
}

void Machine::setCursorPosition(int row, int column) {
    cursor_.row = std::clamp(row, 0, 24);
    cursor_.column = std::clamp(column, 0, 79);
    memory_.touchVideo();
}

void Machine::setCursorShape(std::uint8_t start, std::uint8_t stop, bool visible) {
    cursor_.start = start & 0x1F;
    cursor_.stop = stop & 0x1F;
    cursor_.visible = visible;
    memory_.touchVideo();
}

}  // namespace machine
