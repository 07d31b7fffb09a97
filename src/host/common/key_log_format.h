#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The key log, a debugging aid: with SCRIPTROLLER_KEYLOG=FILE in the
// environment a visible host writes every BIOS word it puts into the
// keyboard buffer to FILE, so that a test can see what a key sequence
// became. One line a word: four upper-case hex digits, then " lost" when
// the full buffer dropped it.
struct LoggedKey {
    std::uint16_t word = 0;
    bool lost = false;
    bool operator==(const LoggedKey&) const = default;
};

// The environment variable that names the log.
inline constexpr const char* keyLogVariable = "SCRIPTROLLER_KEYLOG";

// One line of the log, its line end included.
std::string keyLogLine(std::uint16_t word, bool kept);

// The lines of a log as far as they are written: a last line without its
// line end is still being written and is left out. nullopt when a whole
// line is not of the log's form.
std::optional<std::vector<LoggedKey>> parseKeyLog(std::string_view text);

}  // namespace host
