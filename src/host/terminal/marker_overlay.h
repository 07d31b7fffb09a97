#pragma once

#include "host/terminal/braille_image.h"
#include "host/terminal/cell_image.h"

// The reading marker over the picture a terminal shows: in an image, drawn
// into its pixels; among braille dots, a character in a cell of its own.
namespace host::terminal {

// Sets the marker's pixels of a picture already scaled and turned, and
// clears the ring of pixels around it, so that it stands apart from strokes
// it touches in a picture of two colours.
void drawMarker(Bitmap& picture, bool mirror, bool flip);

// Puts the marker's character, in yellow, in its cell of the braille picture's area.
void placeMarker(CellImage& image, const DotArea& area, bool mirror, bool flip);

// The colour of the marker's cell among braille dots (PC colour 14, yellow).
inline constexpr std::uint8_t markerCellColour = 14;

}  // namespace host::terminal
