#pragma once

#include <string>
#include <string_view>

namespace host::terminal {

// Standard base64 (RFC 4648) with padding, as the kitty graphics protocol
// carries its payload.
std::string base64(std::string_view bytes);

}  // namespace host::terminal
