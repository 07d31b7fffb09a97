#include <string>

#include "program/program.h"
#include "files/dialog_actions.h"
#include "files/dialog_screen.h"
#include "files/picker_list.h"
#include "files/script_writer.h"
#include "files/split_name.h"
#include "machine/dos_error.h"
#include "services/dos_files.h"
#include "services/graphics.h"
#include "services/input.h"

namespace files {

namespace {

// The drive and directory a name points into, with its separator: "C:\TALKS\"
// of "C:\TALKS\SPEECH.SRL", "C:" of "C:SPEECH.SRL", "" of "SPEECH.SRL".
std::string directoryOf(std::string_view name) {
    const std::size_t at = name.find_last_of("\\/:");
    return std::string(at == std::string_view::npos ? std::string_view() : name.substr(0, at + 1));
}

bool overwriteAnswered(machine::Machine& machine) {
    drawOverwriteBox(machine);
    services::Key key;
    while (key.none()) key = services::upperCaseKey(services::readKey(machine));
    return key.is('Y');
}

// Writes the script apart and puts it in the target's place only once every
// byte is on the disk, so a failure or a kill leaves the old version whole.
void writeReplacing(program::Program& program, const std::string& target, const std::string& bytes) {
    machine::Machine& machine = program.machine;
    const std::string directory = directoryOf(target);
    program.fileSlot.close(machine);
    const program::FileSlotGuard pending(program.fileSlot, machine);
    program.fileSlot.handle = services::createPendingFile(machine, directory);
    services::writeFile(machine, *program.fileSlot.handle, bytes);
    services::publishReplacing(machine, *program.fileSlot.handle, std::string_view(target).substr(directory.size()));
    program.fileSlot.handle.reset();
}

}  // namespace

std::optional<program::Screen> saveScript(program::Program& program, FileDialog& dialog, std::string_view name) {
    machine::Machine& machine = program.machine;
    const std::string trimmed = trimTrailingSpaces(name);
    if (!trimmed.empty() && trimmed.back() == '\\') return std::nullopt;
    const std::string target = scriptFileName(name);

    const std::string bytes = scriptFileBytes(program.lines);
    // Nothing to save: no file is created or emptied.
    if (bytes.empty()) {
        services::soundBell(machine);
        return closeFileDialog(program, dialog);
    }
    if (services::entryExists(machine, target) && !overwriteAnswered(machine)) {
        return closeFileDialog(program, dialog);
    }

    const NameParts parts = splitName(target);
    dialog.fileNamePart = parts.fileNamePart;
    dialog.dirPart = parts.dirPart;
    showProgress(machine, dialog, "Saving: ", "To: ");
    writeReplacing(program, target, bytes);

    dialog.saveCompleted = true;
    // The status line names the file as DOS wrote it (8.3).
    program.editor.fileName = services::dosFileName(dialog.fileNamePart);
    if (program.editor.exitAfterSave) return program::Screen::Exit;
    return closeFileDialog(program, dialog);
}

}  // namespace files
