/*
 * Reports a font that could not be loaded in a warning box, waits for a key and hands control back
 * to the editor.
 */
#include <array>
#include <string>

#include "program/program.h"
#include "display/display_session.h"
#include "services/input.h"
#include "services/warning_box.h"

namespace display {

namespace {

constexpr int boxTop = 9;
constexpr int boxLeft = 8;
constexpr int innerWidth = 62;
constexpr int textWidth = innerWidth - 4;

// A long start directory keeps its end, where the file name is.
std::string fitted(std::string text) {
    if (text.size() <= textWidth) return text;
    // Three characters go to the dots: at a width of 58, a path of 70 characters keeps its last
    // 55, from index 15 on.
    return "..." + text.substr(text.size() - (textWidth - 3));
}

}  // namespace

program::Screen showFontFault(program::Program& program, const FontLoad& load) {
    machine::Machine& machine = program.machine;
    program.showing = program::Showing::Dialog;
    const bool missing = load.fault == FontLoad::Fault::Missing;
    // Any fault other than Missing takes the damaged wording, where an empty path is replaced by a
    // description of the place.
    const std::array<std::string, 4> text{
        missing ? "The display cannot start: its font file is missing."
                : "The display cannot start: its font file is damaged.",
        missing ? "Looked for " + fitted(load.path)
                : (load.path.empty() ? std::string("32col.fnt in the program's data folder") : fitted(load.path)),
        missing ? std::string("and in the program's data folder.")
                : std::string("cannot be read or is not a font file."),
        "Press any key to return to the editor.",
    };
    services::drawWarningBox(machine, boxTop, boxLeft, innerWidth, text);
    // Polls until a key arrives; which key it was is not kept.
    while (services::readKey(machine).none()) {}
    return program::Screen::EnterEditor;
}

}  // namespace display
