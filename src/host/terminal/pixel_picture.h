#pragma once

#include "host/terminal/braille_image.h"

// The picture as real pixels in a terminal that shows images: scaled to fill
// the terminal's cells as far as 4:3 allows, starting on a cell, so that an
// image placed at the cursor lands where it should.
namespace host::terminal {

struct PixelArea {
    int leftCell = 0;  // from 0
    int topCell = 0;
    int widthPx = 0;
    int heightPx = 0;
};

// The largest 4:3 area in a terminal of columns × rows cells of the given
// pixel size, centred to the nearest cell. Empty when anything is zero.
PixelArea pixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx);

// Where the picture goes in a sixel terminal: as pixelArea, but off the last
// row, since a sixel image that reaches it scrolls the screen when the
// terminal moves the cursor below the image (xterm does).
PixelArea sixelPixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx);

// The picture scaled to width × height pixels. Growing repeats each pixel;
// shrinking sets a pixel when any pixel it covers is set, so that one-pixel
// strokes never vanish. mirror turns it left to right, flip upside down.
Bitmap scaledPicture(const Bitmap& picture, int width, int height, bool mirror, bool flip);

}  // namespace host::terminal
