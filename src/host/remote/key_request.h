#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host::remote {

// The body of POST /api/keys: {"keys": [NAME, ...]} with the tape's key
// names, or {"text": "..."} typed character by character (a line end as
// Enter), and "now": true when the keys go ahead of every key still
// waiting, which are dropped (a remote's button: the press counts, not what
// waited before it). Gives the BIOS key words in order, or a message
// naming the fault.
struct KeyRequestError {
    std::string message;
};
struct KeyRequest {
    std::vector<std::uint16_t> words;
    bool now = false;
};
std::variant<KeyRequest, KeyRequestError> parseKeyRequest(std::string_view body);

}  // namespace host::remote
