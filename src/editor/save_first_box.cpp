/*
 * Asks whether to save before the editor is left: it paints a small box on the visible page, then
 * loops until one of three keys answers. The answer is the next screen to run, and Y also leaves a
 * flag in the editor state that outlasts this call.
 */
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "program/program.h"
#include "editor/key_handlers.h"
#include "machine/code_page_437.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace editor {

namespace {

constexpr int visiblePage = 0;

constexpr std::string_view saveFirstQuestion = "Save First? (Y/N/Esc)";
// The middle of the box's three rows; 21 characters from column 30 end at 50, one blank inside
// each side of the frame.
constexpr int saveFirstRow = 6;  // 1-based, as printAt counts
constexpr int saveFirstColumn = 30;
constexpr std::uint8_t saveFirstAttribute = 15;
constexpr int saveFirstBoxRow = 5;
constexpr int saveFirstBoxColumn = 28;
constexpr std::uint8_t saveFirstBoxAttribute = 12;

const std::array<std::string, 3>& boxRows() {
    static const std::array<std::string, 3> rows{
        machine::cp437FromUtf8("╔═══════════════════════╗"),
        machine::cp437FromUtf8("║                       ║"),
        machine::cp437FromUtf8("╚═══════════════════════╝"),
    };
    return rows;
}

}  // namespace

std::optional<program::Screen> saveFirstBox(program::Program& program) {
    machine::Machine& machine = program.machine;
    program.showing = program::Showing::SaveFirst;
    services::setCursor(machine, 1, 1, false);
    // The shadow first, one row lower and one column right of the box, so
    // that only its right and bottom edges stay dimmed.
    services::recolourRect(machine, 6, 29, 8, 53, 7, visiblePage);
    for (int i = 0; i < 3; ++i) {
        services::printAt(machine, boxRows()[static_cast<std::size_t>(i)], saveFirstBoxRow + i, saveFirstBoxColumn,
                          saveFirstBoxAttribute, visiblePage);
    }
    // Printed after the frame, whose blank middle row would wipe it out.
    services::printAt(machine, saveFirstQuestion, saveFirstRow, saveFirstColumn, saveFirstAttribute, visiblePage);
    for (;;) {
        const services::Key key = services::upperCaseKey(services::readKey(machine));
        if (key.is('Y')) {
            // closeFileDialog clears this again unless the save was completed, so a cancelled save
            // does not exit.
            program.editor.exitAfterSave = true;
            return program::Screen::SaveDialog;
        }
        if (key.is('N')) return program::Screen::Exit;
        if (key == services::keys::escape) return program::Screen::RedrawEditor;
    }
}

}  // namespace editor
