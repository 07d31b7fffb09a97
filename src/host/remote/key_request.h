#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host::remote {

// The body of POST /api/keys: {"keys": [NAME, ...]} with the tape's key
// names, or {"text": "..."} typed character by character (a line end as
// Enter). Gives the BIOS key words in order, or a message naming the fault.
struct KeyRequestError {
    std::string message;
};
std::variant<std::vector<std::uint16_t>, KeyRequestError> parseKeyRequest(std::string_view body);

}  // namespace host::remote
