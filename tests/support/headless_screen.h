#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the headless host shows after a tape: the 80 x 25 cells of the
// visible text page and the cursor, the reference the visible hosts are
// compared with.
namespace test {

struct HeadlessScreen {
    std::vector<std::uint8_t> codes;  // code page 437, row after row
    std::vector<std::uint8_t> attributes;
    int cursorRow = -1;  // from 0
    int cursorColumn = -1;
    // The 25 lines as the headless host writes them (UTF-8, LF after each).
    std::string text;
};

// setup: the settings file in the start directory, if any; options: host options.
std::optional<HeadlessScreen> headlessScreen(const std::string& tape, const std::string& setup = "",
                                             const std::vector<std::string>& options = {});

}  // namespace test
