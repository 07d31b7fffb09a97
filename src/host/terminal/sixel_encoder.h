#pragma once

#include <string>

#include "host/terminal/braille_image.h"

namespace host::terminal {

// The picture as one sixel image (DCS ... ST) in two colours, background
// black and foreground white, each pixel as it is: the host scales it first
// (scaledPicture). The image is drawn from the cursor's cell. Empty for a
// picture of fewer than six rows (one sixel band), which this libsixel
// starts a band too low, or when the encoder fails.
std::string encodeSixel(const Bitmap& picture);

}  // namespace host::terminal
