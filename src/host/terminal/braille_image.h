#pragma once

#include <cstdint>
#include <vector>

#include "host/common/bitmap.h"
#include "host/terminal/cell_image.h"

namespace host::terminal {

// The part of the terminal the picture fills, in braille dots (two across
// and four down a cell, about square in a usual terminal font).
struct DotArea {
    int left;  // in cells
    int top;
    int widthDots;
    int heightDots;
};

// The picture is shown 4:3 as on a PC monitor, widened up to a fifth when
// the terminal has the room, since wider letters read better; centred.
DotArea brailleArea(int columns, int rows);

// The picture scaled into the terminal as braille dots: each dot is set when
// any pixel it covers is set, so that one-pixel strokes never vanish.
// mirror turns it left to right, flip upside down.
CellImage brailleImage(const Bitmap& picture, int columns, int rows, bool mirror, bool flip);

}  // namespace host::terminal
