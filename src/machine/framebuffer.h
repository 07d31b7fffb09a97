#pragma once

#include <cstdint>
#include <optional>

#include "machine/video_modes.h"

// How each graphics mode lays its picture out in video memory, one bit a
// pixel, the leftmost pixel in a byte's top bit. VGA and EGA rows follow one
// another, 80 bytes each; CGA interleaves its rows over two banks of 2000h
// bytes (even rows in the first) and Hercules over four, 90 bytes a row.
namespace machine {

struct FramebufferLayout {
    std::uint16_t segment;  // where the picture starts: A000h, B800h or B000h
    int width;              // pixels
    int height;
    int bytesPerRow;
    int bankShift;  // rows interleave over 1 << bankShift banks

    constexpr std::uint32_t base() const { return std::uint32_t{segment} << 4; }
    constexpr int banks() const { return 1 << bankShift; }
};

inline constexpr int framebufferBankBytes = 0x2000;

inline constexpr FramebufferLayout vgaFramebuffer{0xA000, 640, 480, 80, 0};
inline constexpr FramebufferLayout egaFramebuffer{0xA000, 640, 350, 80, 0};
inline constexpr FramebufferLayout cgaFramebuffer{0xB800, 640, 200, 80, 1};
inline constexpr FramebufferLayout herculesFramebuffer{0xB000, 720, 348, 90, 2};

// The picture of a mode, or nullopt for a text mode.
constexpr std::optional<FramebufferLayout> framebufferLayout(std::uint8_t mode, bool herculesGraphics) {
    if (herculesGraphics) return herculesFramebuffer;
    switch (mode) {
    case videoMode::cgaGraphics: return cgaFramebuffer;
    case videoMode::egaGraphics: return egaFramebuffer;
    case videoMode::vgaTwoColour:
    case videoMode::vgaGraphics: return vgaFramebuffer;
    default: return std::nullopt;
    }
}

// The offset of pixel row y from the picture's start. Rows beyond either end
// count on through the banks as the card's own addressing does (a row of -1
// is the last row of the last bank, one row before row 0's).
constexpr int rowOffset(const FramebufferLayout& layout, int y) {
    return framebufferBankBytes * (y & (layout.banks() - 1)) + layout.bytesPerRow * (y >> layout.bankShift);
}

// The linear address of pixel row y's first byte, for a row on the picture.
constexpr std::uint32_t rowAddress(const FramebufferLayout& layout, int y) {
    return layout.base() + static_cast<std::uint32_t>(rowOffset(layout, y));
}

}  // namespace machine
