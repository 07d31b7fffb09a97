#pragma once

#include <string>
#include <string_view>

namespace host::remote {

// A QR code of the text for a terminal: two rows of modules a line drawn
// with half blocks in black and white set explicitly, so that a phone can
// scan it whatever the terminal's colours; empty when it cannot be made.
std::string qrText(std::string_view text);

}  // namespace host::remote
