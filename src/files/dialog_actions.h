#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/screen.h"
#include "files/file_dialog_state.h"

namespace program {
struct Program;
}

// What the file dialog does with a name, and its two endings. A result of
// nullopt keeps the dialog's key loop going. Platform failures throw
// machine::DosError; the dialog catches them and ends in diskErrorBox.
namespace files {

std::optional<program::Screen> saveScript(program::Program& program, FileDialog& dialog, std::string_view name);
std::optional<program::Screen> loadFile(program::Program& program, FileDialog& dialog, std::string_view name);
// What an import did.
struct ImportOutcome {
    bool cut = false;  // the file held more text than the script has rows
    // Why the file was not imported (a document that cannot be read or
    // holds no text), in lines for a box; the script is as it was then.
    std::optional<std::string> refusal;
};
// Converts the open file into the script; returns with the file closed.
// hostName is the file's own long name (for Markdown's extension).
ImportOutcome importText(program::Program& program, int handle, std::string_view hostName);
// After the status line's name: the script holds only the start of the
// file it was imported from.
inline constexpr const char* importCutMark = "+";

program::Screen closeFileDialog(program::Program& program, FileDialog& dialog);
program::Screen diskErrorBox(program::Program& program, FileDialog& dialog);

// Makes the start-up drive and directory current again.
void returnToStartDirectory(program::Program& program);

}  // namespace files
