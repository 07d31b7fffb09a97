#include <cmath>
#include <cstdlib>
#include <string>

#include "settings/settings_file.h"

// The text of SETUP.DAT as three numbers. Kept apart from the file access so
// that it can be tested and fuzzed on its own.
namespace settings {

namespace {

// Reads one number: leading blanks and line ends are skipped, the number
// ends at a space, a comma, a line end or the end of the text. The
// delimiter after it (blanks, then one comma or line end) is consumed too.
std::optional<double> readNumber(std::string_view text, std::size_t& at) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (at < text.size() && blank(text[at])) ++at;
    const std::size_t begin = at;
    while (at < text.size() && text[at] != ' ' && text[at] != ',' && text[at] != '\r' && text[at] != '\n') ++at;
    if (begin == at) return std::nullopt;
    const std::string token(text.substr(begin, at - begin));
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at < text.size() && text[at] == ',') ++at;
    // Only a whole number in decimal notation counts; anything else is not read.
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    const bool plainDecimal = token.find_first_not_of("+-.0123456789eEdD") == std::string::npos;
    if (end != token.c_str() + token.size() || !plainDecimal || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Stored as a 16-bit integer, rounded half to even as the assignment would.
std::optional<std::int16_t> toInt16(double value) {
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

std::optional<program::Settings> parseSettings(std::string_view text) {
    // A Ctrl+Z marks the end of a DOS text file.
    if (const auto eof = text.find('\x1A'); eof != std::string_view::npos) text = text.substr(0, eof);
    std::size_t at = 0;
    const auto drawSize = readNumber(text, at);
    if (!drawSize) return std::nullopt;
    const auto smoothing = readNumber(text, at);
    if (!smoothing) return std::nullopt;
    const auto delay = readNumber(text, at);
    if (!delay) return std::nullopt;
    const auto draw16 = toInt16(*drawSize);
    const auto smooth16 = toInt16(*smoothing);
    if (!draw16 || !smooth16) return std::nullopt;
    return program::Settings{*draw16, *smooth16, *delay};
}

}  // namespace settings
