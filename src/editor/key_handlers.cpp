/*
 * Turns editor keys into the next screen, or into nullopt when the caller's key loop should carry
 * on. The single-key handlers leave the program state alone and return nullopt, except the one
 * that passes on the result of exitProgram. The dispatcher maps scan codes to screens and changes
 * only the current row.
 */
#include "editor/key_handlers.h"

#include "app/program.h"
#include "app/start_up.h"
#include "services/input.h"

// Placeholder handlers until the editing keys are built: keys are read and
// ignored, Esc ends the program.
namespace editor {

std::optional<app::Screen> typeCharacter(app::Program&, char) { return std::nullopt; }
std::optional<app::Screen> backspaceKey(app::Program&) { return std::nullopt; }
std::optional<app::Screen> enterKey(app::Program&) { return std::nullopt; }
std::optional<app::Screen> saveFirstBox(app::Program& program) { return app::exitProgram(program); }
std::optional<app::Screen> deleteKey(app::Program&) { return std::nullopt; }
std::optional<app::Screen> insertLine(app::Program&) { return std::nullopt; }
std::optional<app::Screen> deleteLine(app::Program&) { return std::nullopt; }

std::optional<app::Screen> runCommandKey(app::Program& program, std::int16_t scanCode) {
    switch (scanCode) {
    case services::scan::altF: return app::Screen::Find;
    case services::scan::f1: return app::Screen::Help;
    case services::scan::f2: return app::Screen::Display;
    // Same screen as F2, but the row is reset before Display is returned, so the current position
    // is given up.
    case services::scan::f3:
        program.editor.currentRow = app::LineBuffer::firstTextRow;
        return app::Screen::Display;
    case services::scan::f5: return app::Screen::LoadDialog;
    case services::scan::f10: return app::Screen::SaveDialog;
    case services::scan::altC: return app::Screen::ConfigDialog;
    default: break;
    }
    // Reached only by codes without a case above, since those return.
    services::flushKeys(program.machine);
    return std::nullopt;
}

}  // namespace editor
