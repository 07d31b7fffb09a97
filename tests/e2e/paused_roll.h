#pragma once

#include <string>

#include "host/common/bitmap.h"

namespace display_test {

// A tape that rolls four lines and pauses while the fourth rises, the
// setup it rolls with, and the headless picture of that pause (empty when
// the headless run made none).
struct PausedRoll {
    std::string setup;
    std::string tape;
    host::Bitmap picture;
};

PausedRoll pausedRoll();

}  // namespace display_test
