#include <array>
#include <string>

#include "app/program.h"
#include "display/display_session.h"
#include "machine/code_page_437.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace display {

namespace {

constexpr int boxTop = 9;
constexpr int boxLeft = 8;
constexpr int innerWidth = 62;
constexpr int textWidth = innerWidth - 4;

// A long start directory keeps its end, where the file name is.
std::string fitted(std::string text) {
    if (text.size() <= textWidth) return text;
    return "..." + text.substr(text.size() - (textWidth - 3));
}

}  // namespace

app::Screen showFontFault(app::Program& program, const FontLoad& load) {
    machine::Machine& machine = program.machine;
    program.showing = app::Showing::Dialog;
    const bool missing = load.fault == FontLoad::Fault::Missing;
    const std::array<std::string, 4> text{
        missing ? "The display cannot start: its font file is missing."
                : "The display cannot start: its font file is damaged.",
        missing ? "Looked for " + fitted(load.path)
                : (load.path.empty() ? std::string("32col.fnt in the program's data folder") : fitted(load.path)),
        missing ? std::string("and in the program's data folder.")
                : std::string("cannot be read or is not a font file."),
        "Press any key to return to the editor.",
    };
    services::setCursor(machine, 1, 1, false);
    const int rows = static_cast<int>(text.size()) + 2;
    services::recolourRect(machine, boxTop + 1, boxLeft + 1, boxTop + rows, boxLeft + innerWidth + 2, 7, 0);
    std::string bar;
    for (int i = 0; i < innerWidth; ++i) bar += "═";
    services::printAt(machine, machine::cp437FromUtf8("╔" + bar + "╗"), boxTop, boxLeft, 12, 0);
    const std::string side = machine::cp437FromUtf8("║") + std::string(innerWidth, ' ') + machine::cp437FromUtf8("║");
    for (int row = 1; row <= static_cast<int>(text.size()); ++row) {
        services::printAt(machine, side, boxTop + row, boxLeft, 12, 0);
        services::printAt(machine, text[static_cast<std::size_t>(row - 1)], boxTop + row, boxLeft + 2, 15, 0);
    }
    services::printAt(machine, machine::cp437FromUtf8("╚" + bar + "╝"), boxTop + rows - 1, boxLeft, 12, 0);
    while (services::readKey(machine).empty()) {
    }
    return app::Screen::EnterEditor;
}

}  // namespace display
