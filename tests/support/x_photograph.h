#pragma once

#include <optional>
#include <string>

#include "host/common/bitmap.h"
#include "support/xvfb_session.h"

namespace test {

// What a window on an X display shows: read straight from the X server
// where Xlib is at hand (a few milliseconds), else through ImageMagick's import.
std::optional<RgbImage> photographWindow(const std::string& display, const std::string& window);

// Where a photograph differs from a two-colour picture whose top left stands
// at (leftPx, topPx) in it, a pixel lit when its blue is over half: "" when
// nowhere, else the first pixel and how many differ.
std::string firstPictureDifference(const RgbImage& image, const host::Bitmap& expected, int leftPx, int topPx);

}  // namespace test
