#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// Base64 (RFC 4648): the standard alphabet with padding, as the kitty
// graphics protocol carries its payload and a browser its screenshots.
std::string base64(std::string_view bytes);
// The URL-safe alphabet ("-" and "_") without padding, as a token in an
// address is written.
std::string base64Url(std::string_view bytes);
// The bytes of standard, padded base64; nullopt when the text is not that.
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace host
