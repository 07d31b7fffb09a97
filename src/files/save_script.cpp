#include <string>

#include "app/program.h"
#include "app/start_up.h"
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

// A name for the new version beside the file it will replace.
std::string temporaryName(machine::Machine& machine, std::string_view target) {
    const std::string directory = directoryOf(target);
    for (int number = 0; number < 1000; ++number) {
        std::string digits = std::to_string(number);
        digits.insert(0, 4 - digits.size(), '0');
        const std::string candidate = directory + "~SRL" + digits + ".TMP";
        if (!services::entryExists(machine, candidate)) return candidate;
    }
    throw machine::DosError(machine::dosCode::accessDenied);
}

bool overwriteAnswered(machine::Machine& machine) {
    drawOverwriteBox(machine);
    services::KeyCode key;
    while (key.empty()) key = services::upperCaseKey(services::readKey(machine));
    return key == "Y";
}

// Writes the script to a new file and puts it in the target's place only
// once every byte is on the disk, so a failure leaves the old version whole.
void writeReplacing(app::Program& program, const std::string& target, const std::string& bytes) {
    machine::Machine& machine = program.machine;
    // Only a file that could be written over may be replaced.
    if (services::entryExists(machine, target)) {
        program.fileSlot.close(machine);
        program.fileSlot.handle = services::openFile(machine, target, services::FileAccess::Write);
        program.fileSlot.close(machine);
    }
    const std::string temporary = temporaryName(machine, target);
    program.fileSlot.close(machine);
    try {
        program.fileSlot.handle = services::createFile(machine, temporary);
        services::writeFile(machine, *program.fileSlot.handle, bytes);
        services::commitFile(machine, *program.fileSlot.handle);
        program.fileSlot.close(machine);
        services::renameFile(machine, temporary, target);
    } catch (const machine::DosError&) {
        try {
            program.fileSlot.close(machine);
        } catch (const machine::DosError&) {
        }
        try {
            if (services::entryExists(machine, temporary)) services::deleteFile(machine, temporary);
        } catch (const machine::DosError&) {
        }
        throw;
    }
}

}  // namespace

std::optional<app::Screen> saveScript(app::Program& program, FileDialog& dialog, std::string_view name) {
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
    program.editor.fileName = dialog.fileNamePart;
    if (program.editor.exitAfterSave) return app::exitProgram(program);
    return closeFileDialog(program, dialog);
}

}  // namespace files
