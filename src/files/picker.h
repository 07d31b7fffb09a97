#pragma once

#include <optional>

#include "program/screen.h"
#include "files/file_dialog_state.h"

namespace machine {
class Machine;
}
namespace program {
struct Program;
}

// The file picker below the dialog's frame: the key and note panels, the
// list of subdirectories, files and drives, and the keys that move in it.
namespace files {

void drawPickerPanels(machine::Machine& machine);
void buildList(program::Program& program, FileDialog& dialog);
void drawList(program::Program& program, FileDialog& dialog);
void movePicker(program::Program& program, FileDialog& dialog, int scanCode);
std::optional<program::Screen> enterOnEntry(program::Program& program, FileDialog& dialog);

}  // namespace files
