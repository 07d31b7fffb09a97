#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The pairing token that every request of the API and every page's socket
// must carry: 128 random bits from the operating system, URL-safe.
namespace host::remote {

// A new token: 16 bytes from getrandom(2) as 22 characters of base64url.
std::string newPairingToken();

// A token as a file or a person may give it: 16 to 128 characters of
// A-Z, a-z, 0-9, '-' and '_'.
bool plausibleToken(std::string_view text);

// The token kept in a file: its first line, read from a regular file only
// (never waiting on a FIFO or a device) and no further than its first
// tokenFileLimit bytes. When the file is missing, a new token is written to
// it, readable by its owner only (mode 0600).
struct TokenFromFile {
    std::optional<std::string> token;
    std::string error;    // why there is none; never holds the token
    std::string warning;  // what the person should know (others can read the file)
};
inline constexpr std::size_t tokenFileLimit = 4096;
TokenFromFile tokenFromFile(const std::filesystem::path& path);

// Compares a given token with the expected one in time that depends only on
// the expected token's length, so that a guess learns nothing from timing.
bool tokensEqual(std::string_view given, std::string_view expected);

// The token of an Authorization header of the Bearer scheme; nullopt for any
// other form.
std::optional<std::string_view> bearerToken(std::string_view authorization);

}  // namespace host::remote
