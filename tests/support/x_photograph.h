#pragma once

#include <optional>
#include <string>

#include "support/xvfb_session.h"

namespace test {

// What a window on an X display shows: read straight from the X server
// where Xlib is at hand (a few milliseconds), else through ImageMagick's import.
std::optional<RgbImage> photographWindow(const std::string& display, const std::string& window);

}  // namespace test
