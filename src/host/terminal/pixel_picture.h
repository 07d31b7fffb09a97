#pragma once

#include <cstdint>
#include <utility>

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

// Which source rows a scaled picture shows when its source moves up. With
// sourceRows set, the scale is that of sourceRows rows to the picture's
// height and the rows are anchored to the content, not to the screen: the
// content as it stood at the anchor, scaled, is a tall picture, and this
// picture is its rows from topPx down. The content has since moved up by
// scrolledRows, and the source holds the framebuffer's top row at firstRow
// (the rows above it moved out a little earlier). So the picture of content
// that moved on is the earlier picture moved by whole pixels.
struct ContentRows {
    int sourceRows = 0;             // 0: the source's own height, anchored to it
    std::int64_t topPx = 0;         // the picture's top among the scaled content's rows
    std::int64_t scrolledRows = 0;  // source rows the content moved up since it was anchored
    int firstRow = 0;               // the source row that holds the framebuffer's top
};

// The picture scaled to width × height pixels. Growing repeats each pixel;
// shrinking sets a pixel when any pixel it covers is set, so that one-pixel
// strokes never vanish. mirror turns it left to right, flip upside down.
Bitmap scaledPicture(const Bitmap& picture, int width, int height, bool mirror, bool flip, ContentRows placement = {});

// The first source row (of a source of sourceRows rows scaled to outs) that
// output row `out` covers, and the row after its last, for any out.
std::pair<std::int64_t, std::int64_t> coveredRows(std::int64_t out, int outs, int sourceRows);

}  // namespace host::terminal
