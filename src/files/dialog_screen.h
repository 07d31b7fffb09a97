#pragma once

#include <string_view>

#include "files/file_dialog_state.h"

namespace machine {
class Machine;
}

// The file dialog's own painting, all on the visible page.
namespace files {

inline constexpr int nameRow = 7;
inline constexpr int nameColumn = 12;
inline constexpr int nameLimit = 66;

void drawDialogFrame(machine::Machine& machine, DialogMode mode);
void drawNameField(machine::Machine& machine, const FileDialog& dialog);
// The field after a character is removed: the space erases it.
void drawNameAfterErase(machine::Machine& machine, const FileDialog& dialog);
// Label and part centred on rows 4 and 5, over a cleared frame.
void showProgress(machine::Machine& machine, const FileDialog& dialog, std::string_view label1,
                  std::string_view label2);
void drawLoadWorking(machine::Machine& machine);
void drawOverwriteBox(machine::Machine& machine);
void drawDiskErrorText(machine::Machine& machine);
// The warning that an import stopped when the script was full.
void drawImportCutBox(machine::Machine& machine, int lines);
// The box that says why a file was not loaded: the reason's lines (split
// at line feeds), then that a key returns to the editor.
void drawRefusalBox(machine::Machine& machine, std::string_view reason);

}  // namespace files
