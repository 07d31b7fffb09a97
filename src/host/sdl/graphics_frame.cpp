/*
 * Draws the machine's graphics memory as 32-bit pixels, one table lookup for each byte, and can
 * then turn the finished frame in place. Drawing always gives the unturned picture; pictureTurn
 * decides from the screen kind whether a turn applies, and turnFrame carries it out.
 */
#include "host/sdl/graphics_frame.h"

#include <algorithm>
#include <array>

#include "machine/machine.h"
#include "machine/memory.h"
#include "machine/screen_view.h"

namespace host::sdl {

std::uint32_t graphicsRowAddress(const machine::Machine& machine, int y) {
    return machine::rowAddress(machine::shownFramebuffer(machine), y);
}

namespace {

// The eight pixels of each byte of video memory, leftmost from bit 7: a
// frame is drawn at every scroll step, a copy per byte costs less than a test per bit.
using EightPixels = std::array<std::uint32_t, 8>;
constexpr std::array<EightPixels, 256> pixelsOfBytes = [] {
    std::array<EightPixels, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            // Bit 7 comes first, so byte 0x81 lights only the leftmost and rightmost of its eight
            // pixels.
            table[byte][bit] = (byte & (0x80u >> bit)) ? graphicsForeground : graphicsBackground;
        }
    }
    return table;
}();

}  // namespace

void drawGraphicsScreen(PixelView frame, const machine::Machine& machine) {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    const std::uint8_t* video = machine.memory().videoBytes();
    const int rowBytes = shape.width / 8;
    for (int y = 0; y < shape.height; ++y) {
        // Looked up for every row, since banked modes don't store neighbouring rows one after
        // another; videoBase comes off because the video bytes are indexed from there.
        const std::uint32_t offset = graphicsRowAddress(machine, y) - machine::Memory::videoBase;
        std::uint32_t* out = frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * frame.pitch;
        for (int b = 0; b < rowBytes; ++b, out += 8) {
            const EightPixels& eight = pixelsOfBytes[video[offset + static_cast<std::uint32_t>(b)]];
            std::copy(eight.begin(), eight.end(), out);
        }
    }
}

Turn pictureTurn(machine::ScreenKind kind, bool mirror, bool flip) {
    if (kind != machine::ScreenKind::Graphics) return {false, false};
    return {mirror, flip};
}

void turnFrame(PixelView frame, int width, int height, Turn turn) {
    const auto row = [&](int y) { return frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.pitch; };
    if (turn.horizontal) {
        for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
    }
    if (turn.vertical) {
        // Stops at half the height, as going on would swap the rows back; of 5 rows, 0 and 4, then
        // 1 and 3 trade places and row 2 stays.
        for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y) + width, row(height - 1 - y));
    }
}

}  // namespace host::sdl
