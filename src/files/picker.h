#pragma once

#include <optional>

#include "program/screen.h"
#include "files/file_dialog_state.h"

namespace app {
struct Program;
}

// The file picker below the dialog's frame: the key and note panels, the
// list of subdirectories, files and drives, and the keys that move in it.
namespace files {

void drawPickerPanels(app::Program& program);
void buildList(app::Program& program, FileDialog& dialog);
void drawList(app::Program& program, FileDialog& dialog);
void movePicker(app::Program& program, FileDialog& dialog, int scanCode);
std::optional<app::Screen> enterOnEntry(app::Program& program, FileDialog& dialog);

}  // namespace files
