#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace test {

// The counts a visible host writes when asked to (SCRIPTROLLER_WINDOW_STATS,
// SCRIPTROLLER_TERMINAL_STATS): one "name value" pair a line.
std::map<std::string, double> parseStats(std::string_view text);

// The same, read from a file; empty when it cannot be read.
std::map<std::string, double> readStatsFile(const std::filesystem::path& path);

}  // namespace test
