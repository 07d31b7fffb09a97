#pragma once

#include <optional>
#include <string>

#include "support/xvfb_session.h"

namespace test {

// Decodes a PNG (a browser's screenshot) into RGB pixels.
std::optional<RgbImage> decodePng(const std::string& bytes);

}  // namespace test
