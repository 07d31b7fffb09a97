#pragma once

#include <cstdint>

#include "host/sdl/text_frame.h"

namespace machine {
class Machine;
}

namespace host::sdl {

inline constexpr std::uint32_t graphicsForeground = 0xFFFFFFFF;
inline constexpr std::uint32_t graphicsBackground = 0xFF000000;

// The linear address of the first byte of pixel row y in the current
// graphics mode: banks of two (CGA) or four (Hercules) rows, else one plane.
std::uint32_t graphicsRowAddress(const machine::Machine& machine, int y);

// Every pixel of the current graphics mode, white on black, into a frame of
// the mode's width and height.
void drawGraphicsScreen(PixelView frame, const machine::Machine& machine);

// How a picture is turned when shown: the rolling display may be shown
// mirrored or upside down for a prompter's glass; text is always shown as is.
struct Turn {
    bool horizontal;
    bool vertical;
};
Turn pictureTurn(machine::ScreenKind kind, bool mirror, bool flip);

// Turns a frame of width x height pixels in place.
void turnFrame(PixelView frame, int width, int height, Turn turn);

}  // namespace host::sdl
