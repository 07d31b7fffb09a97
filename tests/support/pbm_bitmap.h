#pragma once

#include <string>

#include "host/terminal/braille_image.h"

namespace test {

// A picture of the headless host (binary PBM, P4) as the terminal host holds
// one: the same packed rows, most significant bit first.
host::terminal::Bitmap bitmapOfPbm(const std::string& pbm);

}  // namespace test
