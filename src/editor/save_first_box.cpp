#include <array>
#include <string>

#include "program/program.h"
#include "app/start_up.h"
#include "editor/key_handlers.h"
#include "editor/save_first_box.h"
#include "machine/code_page_437.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace editor {

namespace {

constexpr int visiblePage = 0;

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
    program.showing = program::Showing::Dialog;
    services::setCursor(machine, 1, 1, false);
    // The shadow first, one row lower and one column right of the box, so
    // that only its right and bottom edges stay dimmed.
    services::recolourRect(machine, 6, 29, 8, 53, 7, visiblePage);
    for (int i = 0; i < 3; ++i) {
        services::printAt(machine, boxRows()[static_cast<std::size_t>(i)], saveFirstBoxRow + i, saveFirstBoxColumn,
                          saveFirstBoxAttribute, visiblePage);
    }
    services::printAt(machine, saveFirstQuestion, saveFirstRow, saveFirstColumn, saveFirstAttribute, visiblePage);
    for (;;) {
        const std::string key = services::upperCaseKey(services::readKey(machine));
        if (key == "Y") {
            program.editor.exitAfterSave = true;
            return program::Screen::SaveDialog;
        }
        if (key == "N") return app::exitProgram(program);
        if (key == std::string(1, services::escapeChar)) return program::Screen::RedrawEditor;
    }
}

}  // namespace editor
