#pragma once

#include <cstdint>

// The display modes of the adapters, by the numbers the BIOS sets them with
// (interrupt 10h, function 00h). Hercules graphics has no number: the card's
// own ports switch it on over mode 07h (Machine::herculesGraphics).
namespace machine::videoMode {

inline constexpr std::uint8_t colourText = 0x03;      // 80 x 25 colour text, at B800h
inline constexpr std::uint8_t cgaGraphics = 0x06;     // 640 x 200, two colours
inline constexpr std::uint8_t monochromeText = 0x07;  // 80 x 25 MDA and Hercules text, at B000h
inline constexpr std::uint8_t egaGraphics = 0x10;     // 640 x 350, sixteen colours in planes
inline constexpr std::uint8_t vgaTwoColour = 0x11;    // 640 x 480, two colours
inline constexpr std::uint8_t vgaGraphics = 0x12;     // 640 x 480, sixteen colours in planes

inline constexpr std::uint16_t colourTextSegment = 0xB800;
inline constexpr std::uint16_t monochromeTextSegment = 0xB000;

// Where the text mode's cells are (character, attribute, 80 to a row).
constexpr std::uint16_t textSegment(std::uint8_t mode) {
    return mode == monochromeText ? monochromeTextSegment : colourTextSegment;
}

}  // namespace machine::videoMode
