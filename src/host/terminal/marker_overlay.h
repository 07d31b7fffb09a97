#pragma once

#include "host/common/reading_marker.h"
#include "host/terminal/braille_image.h"
#include "host/terminal/cell_image.h"
#include "host/terminal/pixel_picture.h"

// The reading marker over the picture a terminal shows: in an image, drawn
// into its pixels beside the letters; among braille dots, a character in a
// cell of its own.
namespace host::terminal {

// The framebuffer scaled and turned into an image of width x height, with
// the marker where it covers no letter (host::markedPicture): in a strip of
// its own, the picture narrower by it, or in Hercules's free columns.
Bitmap pictureWithMarker(const Bitmap& framebuffer, int width, int height, bool mirror, bool flip);
// The same for a picture already scaled (and turned) to marked.picture's size.
Bitmap withMarker(const Bitmap& scaled, int width, int height, const MarkedPicture& marked, bool flip);

// Puts the marker's character, in yellow, in its cell of the braille picture's area.
void placeMarker(CellImage& image, const DotArea& area, bool mirror, bool flip);

// The framebuffer as braille dots in a grid of columns x rows with the
// marker's character in a column of its own beside the picture, which is
// one column narrower for it: the marker covers no dot of a letter.
CellImage brailleWithMarker(const Bitmap& framebuffer, int columns, int rows, bool mirror, bool flip);

// The colour of the marker's cell among braille dots (PC colour 14, yellow).
inline constexpr std::uint8_t markerCellColour = 14;

}  // namespace host::terminal
