#include <algorithm>
#include <array>

#include "machine/machine.h"

// The video BIOS of the fitted adapter: which modes it grants, what its
// probes answer, the cursor.
namespace machine {

namespace {

bool adapterHasMode(Adapter adapter, std::uint8_t mode) {
    switch (adapter) {
    case Adapter::Vga: return mode == 0x03 || mode == 0x06 || mode == 0x07 || mode == 0x10 || mode == 0x11 || mode == 0x12;
    case Adapter::Ega: return mode == 0x03 || mode == 0x06 || mode == 0x10;
    case Adapter::Cga: return mode == 0x03 || mode == 0x06;
    case Adapter::Hercules:
    case Adapter::Mda: return mode == 0x07;
    }
    return false;
}

// The cursor a mode set leaves: the last two scan lines of the cell.
std::array<std::uint8_t, 2> defaultCursor(Adapter adapter, std::uint8_t mode) {
    if (mode == 0x07) return {11, 12};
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
    switch (mode) {
    case 0x03: fillCells(0xB8000, 0x4000); break;
    case 0x07: fillCells(0xB0000, 0x1000); break;
    case 0x06: memory_.fillVideo(0xB8000, 0x4000, 0); break;
    default: memory_.fillVideo(0xA0000, 0x10000, 0); break;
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
