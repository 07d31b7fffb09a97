/*
 * Runs a tape with three dump commands appended in a temporary folder, then turns the text,
 * attribute and cursor files into one screen value. A missing screen file, text that is not UTF-8
 * or a cell count other than 2000 gives nullopt.
 */
#include "support/headless_screen.h"

#include <sstream>

#include "machine/code_page_437.h"
#include "support/tape_run.h"

namespace test {

std::optional<HeadlessScreen> headlessScreen(const std::string& tape, const std::string& setup,
                                             const std::vector<std::string>& options) {
    TempDir dir;
    if (!setup.empty()) dir.write("SETUP.DAT", setup);
    runTape(dir, tape + "\nscreen s.txt\nattrs a.txt\ncursor c.txt\n", options);
    if (!dir.exists("s.txt")) return std::nullopt;
    HeadlessScreen screen;
    screen.text = dir.read("s.txt");
    const auto characters = machine::decodeUtf8(screen.text);
    if (!characters) return std::nullopt;
    for (const char32_t c : *characters) {
        if (c == U'\n') continue;
        // A character without a code page 437 code becomes 0, so its cell still counts and later
        // cells keep their places.
        screen.codes.push_back(machine::unicodeToCp437(c).value_or(0));
    }
    std::istringstream attrs(dir.read("a.txt"));
    std::string hex;
    while (attrs >> hex) screen.attributes.push_back(static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16)));
    std::istringstream cursor(dir.read("c.txt"));
    std::string visibility;
    cursor >> screen.cursorRow >> screen.cursorColumn >> visibility;
    // The cursor file counts from 1 and the struct from 0, so row 1 becomes 0. A cursor that is
    // not visible ends as -1, -1.
    --screen.cursorRow;
    --screen.cursorColumn;
    if (visibility != "visible") screen.cursorRow = screen.cursorColumn = -1;
    if (screen.codes.size() != 2000 || screen.attributes.size() != 2000) return std::nullopt;
    return screen;
}

}  // namespace test
