#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program/display_state.h"
#include "program/editor_state.h"
#include "program/file_slot.h"
#include "program/files_state.h"
#include "program/find_state.h"
#include "program/line_buffer.h"
#include "program/screen.h"
#include "program/script_history.h"
#include "program/settings.h"
#include "services/adapter_kind.h"
#include "services/input.h"
#include "voice/voice_state.h"

namespace machine {
class Machine;
}

namespace program {

// The program's single instances, alive from start-up to exit. Every screen
// takes the program by reference; there are no hidden globals.
struct Program {
    explicit Program(machine::Machine& m, std::string tail = {}) : machine(m), commandTail(std::move(tail)) {}

    machine::Machine& machine;
    std::string commandTail;  // the DOS command tail as the program was started with it

    LineBuffer lines;
    ScriptHistory history;  // the script's changes, for undo and redo
    EditorState editor;
    Settings settings;
    services::AdapterKind adapter = services::AdapterKind::Vga;
    std::string startDirectory;  // e.g. C:\TALKS\, always ending in a backslash
    // Host folders an emergency save tries after the start directory (the
    // host sets them: the home folder, the temporary folder).
    std::vector<std::filesystem::path> recoveryFolders;
    // What the host does just before an emergency save: it gives back the
    // descriptors it keeps in reserve for one.
    std::function<void()> beforeRecoverySave;
    services::MouseState mouse;
    FileSlot fileSlot;

    FindState find;
    FilesState files;
    DisplayState display;
    voice::VoiceState voice;

    Showing showing = Showing::Editor;  // set as control passes; only reports read it

    int exitStatus = 0;
};

}  // namespace program
