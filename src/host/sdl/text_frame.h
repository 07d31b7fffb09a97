#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "machine/machine_config.h"
#include "machine/screen_view.h"

namespace machine {
class Machine;
}

namespace host::sdl {

// The text modes are drawn at the VGA's text geometry: 80 × 25 cells of 9 × 16.
inline constexpr int cellWidth = 9;
inline constexpr int cellHeight = 16;
inline constexpr int textWidth = 80 * cellWidth;
inline constexpr int textHeight = 25 * cellHeight;

// The standard 16-colour text palette as 0xAARRGGBB.
extern const std::array<std::uint32_t, 16> textPalette;

// Pixels of a frame, row after row, pitch pixels apart.
struct PixelView {
    std::span<std::uint32_t> pixels;
    int pitch;
};

// Draws one cell at (row, column), both from 0. blinkOn is the phase of
// attribute bit 7: when off, a blinking character shows only its background.
// monochrome draws the attribute as the monochrome adapter shows it.
void drawCell(PixelView frame, int row, int column, machine::TextCell cell, bool blinkOn, bool monochrome);

// Every cell of the visible page.
void drawTextScreen(PixelView frame, const machine::Machine& machine, bool blinkOn);

// The scan lines of a cell, 0 to 15, that the cursor covers.
struct CursorLines {
    int first;
    int last;
};

// The adapter's cursor shape, given in the scan lines of its own character
// cell, scaled to the 16 lines drawn here; nullopt when it covers nothing
// (start below stop, as the VGA shows no cursor then).
std::optional<CursorLines> cursorLines(machine::Adapter adapter, std::uint8_t start, std::uint8_t stop);

// The cursor drawn over cell (row, column) in the given colour.
void drawCursor(PixelView frame, int row, int column, CursorLines lines, std::uint32_t colour);

// The phases of the cursor and of attribute bit 7 at a moment: the cursor
// blinks every 8 frames, characters every 16, at the mode's frame rate.
struct BlinkPhase {
    bool cursorOn;
    bool charactersOn;
    std::int64_t nextChangeNs;  // when either phase changes next
};
BlinkPhase blinkPhaseAt(std::int64_t nowNs, double framesPerSecond);

}  // namespace host::sdl
