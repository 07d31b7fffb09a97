#include <array>
#include <string>

#include "program/program.h"
#include "files/dialog_actions.h"
#include "files/dialog_screen.h"
#include "files/picker_list.h"
#include "files/script_reader.h"
#include "files/script_store.h"
#include "files/split_name.h"
#include "machine/dos/attributes.h"
#include "services/dos_files.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace files {

namespace {

bool isScriptName(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return tail == ".SRL";
}

// Reads the whole script before anything of the old one is touched; a file
// that fails to read (DosError), or has more lines than the store has text
// rows (false: the rest could never be shown or saved), leaves the script
// as it was.
bool loadScript(program::Program& program, int handle) {
    machine::Machine& machine = program.machine;
    ScriptReader reader(static_cast<std::size_t>(program.lines.textLineCount()));
    std::array<std::uint8_t, 65536> chunk{};
    for (;;) {
        const std::size_t count = services::readFile(machine, handle, chunk);
        if (count == 0 || !reader.feed(std::span(chunk.data(), count))) break;
    }
    reader.finish();
    program.fileSlot.close(machine);
    if (reader.tooLong()) return false;
    const std::size_t count = reader.lines().size();
    if (count > 0) services::printAt(machine, std::to_string(count + 1), 7, 48, 0x0E, 0);
    // One step that Ctrl+Z undoes.
    const program::ScriptSnapshot before = program::snapshotScript(program);
    replaceScript(program.lines, reader.lines());
    program::recordScriptChange(program, before);
    returnToStartDirectory(program);
    return true;
}

// The import stopped at the last text row: the person learns it before the
// editor shows a script that ends mid-sentence.
void showImportCut(machine::Machine& machine, int lines) {
    drawImportCutBox(machine, lines);
    while (services::readKey(machine).none()) {}
}

// The file is not loaded, and the person is told why; the script stays as it was.
program::Screen refuse(program::Program& program, FileDialog& dialog, std::string_view reason) {
    drawRefusalBox(program.machine, reason);
    while (services::readKey(program.machine).none()) {}
    return closeFileDialog(program, dialog);
}

// A folder, a pipe or a device is no file to load: said as it is, rather
// than as a disk error.
std::optional<std::string_view> notAFile(machine::Machine& machine, std::string_view name) {
    const auto attributes = services::entryAttributes(machine, name);
    if (!attributes) return std::nullopt;
    if (*attributes & machine::dos::attribute::directory) return "This is a folder, not a file.";
    if (*attributes & machine::dos::attribute::system) return "This is no plain file but a pipe or a device.";
    return std::nullopt;
}

}  // namespace

std::optional<program::Screen> loadFile(program::Program& program, FileDialog& dialog, std::string_view name) {
    machine::Machine& machine = program.machine;
    const std::string trimmed = trimTrailingSpaces(name);
    if (!trimmed.empty() && trimmed.back() == '\\') return std::nullopt;
    if (const auto reason = notAFile(machine, name)) return refuse(program, dialog, *reason);

    program.fileSlot.close(machine);
    const program::FileSlotGuard loaded(program.fileSlot, machine);
    program.fileSlot.handle = services::openFile(machine, name, services::FileAccess::Read);
    const int handle = *program.fileSlot.handle;
    const NameParts parts = splitName(name);
    dialog.fileNamePart = parts.fileNamePart;
    dialog.dirPart = parts.dirPart;
    showProgress(machine, dialog, "Loading: ", "From: ");
    drawLoadWorking(machine);

    bool cut = false;
    if (isScriptName(name)) {
        // A script too long for the store ends as a failing read does.
        if (!loadScript(program, handle)) return diskErrorBox(program, dialog);
    } else {
        const ImportOutcome outcome = importText(program, handle, services::hostFileName(machine, name));
        if (outcome.refusal) return refuse(program, dialog, *outcome.refusal);
        cut = outcome.cut;
        if (cut) showImportCut(machine, static_cast<int>(program.lines.textLineCount()));
    }
    // The status line names the file as DOS read it (8.3), marked when the
    // script holds only the start of it.
    program.editor.fileName = services::dosFileName(dialog.fileNamePart) + (cut ? importCutMark : "");
    program.editor.currentRow = program::LineBuffer::firstTextRow;
    return closeFileDialog(program, dialog);
}

}  // namespace files
