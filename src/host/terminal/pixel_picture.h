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

// The largest picture the terminal shows, in pixels a side; 0: no limit.
struct PictureLimit {
    int widthPx = 0;
    int heightPx = 0;
    bool operator==(const PictureLimit&) const = default;
};

// The largest 4:3 area that fits both a terminal of columns × rows cells of
// the given pixel size and the limit, centred to the nearest cell. Empty
// when anything is zero.
PixelArea pixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx, PictureLimit limit = {});

// Where the picture goes in a sixel terminal: as pixelArea, but off the last
// row, since a sixel image that reaches it scrolls the screen when the
// terminal moves the cursor below the image (xterm does).
PixelArea sixelPixelArea(int columns, int rows, int cellWidthPx, int cellHeightPx, PictureLimit limit = {});

// The picture scaled to width × height pixels. Growing repeats each pixel;
// shrinking sets a pixel when any pixel it covers is set, so that one-pixel
// strokes never vanish. mirror turns it left to right, flip upside down.
Bitmap scaledPicture(const Bitmap& picture, int width, int height, bool mirror, bool flip);

}  // namespace host::terminal
