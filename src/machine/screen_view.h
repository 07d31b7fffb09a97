#pragma once

#include <cstdint>

#include "machine/framebuffer.h"

namespace machine {

class Machine;

// What the adapter shows at this moment, for hosts and the tape's
// screen and picture events. Reads only; the program never uses this.
enum class ScreenKind { Text, Graphics };

struct ScreenShape {
    ScreenKind kind;
    int width;   // cells or pixels
    int height;  // rows or pixel rows
};

struct TextCell {
    std::uint8_t character;
    std::uint8_t attribute;
};

ScreenShape currentScreen(const Machine& machine);
// row and column from 0; the visible text page.
TextCell visibleCell(const Machine& machine, int row, int column);
// x and y from 0; true for a set (foreground) pixel.
bool visiblePixel(const Machine& machine, int x, int y);
// How the picture shown now lies in video memory (rowAddress gives its
// rows); in a text mode, which has no picture, the VGA's.
FramebufferLayout shownFramebuffer(const Machine& machine);
// The mode as the tape's mode event writes it: "03", "07", "06", "10", "11", "12" or "hgc".
const char* modeName(const Machine& machine);

}  // namespace machine
