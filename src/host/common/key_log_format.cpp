/*
 * Writes and reads the lines of the key log; keyLogLine and parseLine must agree on the form, down
 * to the upper-case digits and lostMark.
 */
#include "host/common/key_log_format.h"

#include <charconv>
#include <cstdio>

namespace host {

namespace {

constexpr std::string_view lostMark = " lost";

bool isUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

std::optional<LoggedKey> parseLine(std::string_view line) {
    if (line.size() < 4) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!isUpperHexDigit(line[i])) return std::nullopt;
    }
    const std::string_view rest = line.substr(4);
    if (!rest.empty() && rest != lostMark) return std::nullopt;
    LoggedKey key;
    // Cannot fail: the loop above has checked all four digits, and FFFF still fits the word.
    std::from_chars(line.data(), line.data() + 4, key.word, 16);
    key.lost = !rest.empty();
    return key;
}

}  // namespace

std::string keyLogLine(std::uint16_t word, bool kept) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", word);
    return std::string(digits) + (kept ? "" : std::string(lostMark)) + "\n";
}

std::optional<std::vector<LoggedKey>> parseKeyLog(std::string_view text) {
    std::vector<LoggedKey> keys;
    // Each pass cuts a finished line off the front of text, so the search starts afresh; whatever
    // follows the last line end is ignored.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        const auto key = parseLine(text.substr(0, end));
        if (!key) return std::nullopt;
        keys.push_back(*key);
        text.remove_prefix(end + 1);
    }
    return keys;
}

}  // namespace host
