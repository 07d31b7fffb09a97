#include "app/flow.h"

#include <exception>

#include "app/fatal_error.h"
#include "program/program.h"
#include "app/start_up.h"
#include "display/run_display.h"
#include "editor/editor_screen.h"
#include "editor/find_text.h"
#include "editor/help_screen.h"
#include "editor/key_loop.h"
#include "files/file_dialog.h"
#include "files/paste_text.h"
#include "machine/dos_error.h"
#include "services/text_screen.h"
#include "settings/config_dialog.h"

namespace app {

using program::Program;
using program::Screen;
using program::Showing;

namespace {

Showing showingFor(Screen screen) {
    switch (screen) {
    case Screen::EnterEditor:
    case Screen::LayoutEditor:
    case Screen::RedrawEditor:
    case Screen::EditorKeyLoop:
    case Screen::HandOver:
    case Screen::Exit:
    case Screen::Ended: return Showing::Editor;
    case Screen::Display: return Showing::Display;
    case Screen::Help: return Showing::Help;
    case Screen::Find: return Showing::Find;
    case Screen::ConfigDialog: return Showing::Config;
    case Screen::SaveDialog: return Showing::Save;
    case Screen::LoadDialog: return Showing::Load;
    }
    return Showing::Editor;
}

// The end of a run that nothing stopped: the screen is cleared for DOS.
Screen exitProgram(Program& program) {
    services::clearScreen(program.machine);
    program.exitStatus = 0;
    return Screen::Ended;
}

Screen runScreen(Program& program, Screen screen) {
    // Ending leaves the last report of what was shown as it was.
    if (screen != Screen::Exit) program.showing = showingFor(screen);
    switch (screen) {
    case Screen::EnterEditor: return editor::enterEditor(program);
    case Screen::LayoutEditor: return editor::layoutEditorScreen(program);
    case Screen::RedrawEditor: return editor::redrawEditor(program);
    case Screen::EditorKeyLoop: return editor::editorKeyLoop(program);
    case Screen::Display: return display::RunDisplay(program);
    case Screen::Help: return editor::showHelp(program);
    case Screen::Find: return editor::findText(program);
    case Screen::ConfigDialog: return settings::runConfigDialog(program);
    case Screen::SaveDialog: return files::openSaveDialog(program);
    case Screen::LoadDialog: return files::openLoadDialog(program);
    case Screen::HandOver: return files::takeHandOver(program);
    case Screen::Exit: return exitProgram(program);
    case Screen::Ended: break;
    }
    return Screen::Ended;
}

// Runs one step; an error that no failure handler of the program covered
// ends the program here, with the script saved. The host's end of the run
// (machine::PowerOff) is no error and passes through.
template <typename Step>
Screen guarded(Program& program, Step step) {
    try {
        return step();
    } catch (const machine::DosError& error) {
        return reportFatalError(program, error);
    } catch (const std::exception& error) {
        return reportInternalError(program, error);
    }
}

}  // namespace

int runProgram(Program& program) {
    Screen next = guarded(program, [&] { return startUp(program); });
    // Each screen returns the next: the trampoline keeps the stack flat.
    while (next != Screen::Ended) next = guarded(program, [&] { return runScreen(program, next); });
    return program.exitStatus;
}

}  // namespace app
