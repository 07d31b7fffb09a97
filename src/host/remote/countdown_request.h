#pragma once

#include <string_view>
#include <variant>

#include "host/remote/key_request.h"

namespace host::remote {

// The body of POST /api/countdown: {"seconds": N}, the seconds counted down
// before every roll, 1 to 30, or 0 for none. Gives N, or a message naming
// the fault.
std::variant<int, KeyRequestError> parseCountdownRequest(std::string_view body);

}  // namespace host::remote
