#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "host/common/text_look.h"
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

// The cursor drawn over cell (row, column) in the given colour.
void drawCursor(PixelView frame, int row, int column, CursorLines lines, std::uint32_t colour);

}  // namespace host::sdl
