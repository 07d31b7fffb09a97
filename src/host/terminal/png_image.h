#pragma once

#include <string>

#include "host/terminal/braille_image.h"

namespace host::terminal {

// The picture as a PNG file image: one bit of grey per pixel, a set pixel
// white. Compressed for speed over size, since a rolling display sends one
// a band. Empty for an empty picture or when the encoder fails.
std::string encodePng(const Bitmap& picture);

}  // namespace host::terminal
