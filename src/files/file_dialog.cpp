#include "files/file_dialog.h"

#include "program/program.h"
#include "files/dialog_actions.h"
#include "files/dialog_screen.h"
#include "files/picker.h"
#include "files/split_name.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "services/disk.h"
#include "services/dos_files.h"
#include "services/graphics.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace files {

namespace {

bool isPickerKey(int scanCode) {
    using namespace services::scan;
    return scanCode == down || scanCode == up || scanCode == home || scanCode == end || scanCode == pgDn ||
           scanCode == pgUp;
}

// Enter acts on whichever was used last, the typed name or the selected entry. An empty result
// keeps the dialog open, since keyLoop then reads the next key.
std::optional<program::Screen> enterKey(program::Program& program, FileDialog& dialog) {
    if (!dialog.nameTyped) return enterOnEntry(program, dialog);
    return dialog.mode == DialogMode::Load ? loadFile(program, dialog, dialog.nameText)
                                           : saveScript(program, dialog, dialog.nameText);
}

// A paste while the dialog waits is a name, as if typed: its first line's
// characters that a name can hold, up to the field's limit; a file dropped
// on it gives its DOS path. Enter then loads or saves it.
void handOverIntoName(machine::Machine& machine, FileDialog& dialog) {
    const std::optional<machine::HandOver> handOver = machine.takeHandOver();
    if (!handOver) return;
    std::string text = handOver->text;
    if (handOver->kind == machine::HandOver::Kind::OpenFile) {
        text = services::dosPathOfHostFile(machine, handOver->text).value_or("");
        dialog.nameText.clear();
    }
    bool typed = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') break;
        if (c < ' ' || c > '~' || dialog.nameText.size() >= static_cast<std::size_t>(nameLimit)) continue;
        dialog.nameText.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
        typed = true;
    }
    if (!typed) return;
    dialog.nameTyped = true;
    drawNameField(machine, dialog);
}

program::Screen keyLoop(program::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    for (;;) {
        if (machine.handOverWaiting()) handOverIntoName(machine, dialog);
        const services::Key key = services::upperCaseKey(services::readKey(machine));
        if (key.none()) continue;
        if (key.extended) {
            if (isPickerKey(key.scan)) movePicker(program, dialog, key.scan);
            continue;
        }
        const std::uint8_t first = key.code;
        if (first == 8) {
            if (dialog.nameText.empty()) continue;
            dialog.nameTyped = true;
            dialog.nameText.pop_back();
            drawNameAfterErase(machine, dialog);
        } else if (first == services::escapeChar) {
            return closeFileDialog(program, dialog);
        } else if (first == 13) {
            if (const auto next = enterKey(program, dialog)) return *next;
        } else if (first >= ' ' && first <= '~') {
            if (dialog.nameText.size() >= static_cast<std::size_t>(nameLimit)) continue;
            dialog.nameTyped = true;
            dialog.nameText.push_back(static_cast<char>(first));
            drawNameField(machine, dialog);
        }
    }
}

// The file named at start or dropped on the window, loaded as if its name
// had been typed after the picker had gone to its folder: the progress, the
// boxes and the ending are the dialog's own, and the next dialog starts in
// that folder.
program::Screen loadAtOnce(program::Program& program, FileDialog& dialog, const std::optional<std::string>& path) {
    machine::Machine& machine = program.machine;
    // No drive holds it: it cannot be read, as a name that names nothing.
    if (!path) throw machine::DosError(machine::dosCode::fileNotFound);
    const NameParts parts = splitName(*path);
    if (!parts.dirPart.empty()) {
        services::selectDrive(machine, parts.dirPart.substr(0, 2));
        std::string folder = parts.dirPart;
        if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
        services::changeDirectory(machine, folder);
    }
    dialog.nameText = *path;
    drawNameField(machine, dialog);
    if (const auto next = loadFile(program, dialog, *path)) return *next;
    return closeFileDialog(program, dialog);
}

program::Screen runFileDialog(program::Program& program, DialogMode mode) {
    FileDialog dialog;
    dialog.mode = mode;
    machine::Machine& machine = program.machine;
    const bool atOnce = mode == DialogMode::Load && program.files.openPending;
    const std::optional<std::string> pendingPath = program.files.fileToOpen;
    program.files.openPending = false;
    program.files.fileToOpen.reset();
    // The dialog's failure handler: whatever fails from here to the ending
    // shows the disk error box.
    try {
        services::setCursor(machine, 1, 1, false);
        services::clearScreen(machine);
        dialog.nameTyped = false;
        drawDialogFrame(machine, mode);
        if (atOnce) return loadAtOnce(program, dialog, pendingPath);
        drawPickerPanels(machine);
        buildList(program, dialog);
        drawList(program, dialog);
        return keyLoop(program, dialog);
    } catch (const machine::DosError&) {
        return diskErrorBox(program, dialog);
    }
}

}  // namespace

program::Screen openSaveDialog(program::Program& program) { return runFileDialog(program, DialogMode::Save); }

program::Screen openLoadDialog(program::Program& program) { return runFileDialog(program, DialogMode::Load); }

void returnToStartDirectory(program::Program& program) {
    machine::Machine& machine = program.machine;
    // DOS keeps a current directory for each drive, so the drive is selected separately: "C:\WORK"
    // gives "C:".
    services::selectDrive(machine, program.startDirectory.substr(0, 2));
    // With its backslash the path names the root too ("C:\"), where "C:"
    // alone would leave the drive's directory as it was.
    try {
        services::changeDirectory(machine, program.startDirectory);
    } catch (const machine::DosError&) {
        // The start directory has gone: stay where the drive is.
    }
}

program::Screen closeFileDialog(program::Program& program, FileDialog& dialog) {
    // Must be read before the return below, which changes the current directory.
    program.files.rememberedDirectory = services::currentDirectory(program.machine);
    returnToStartDirectory(program);
    dialog.picker = {};
    // Without a completed save, a pending exit is called off.
    if (!dialog.saveCompleted) program.editor.exitAfterSave = false;
    return program::Screen::EnterEditor;
}

program::Screen diskErrorBox(program::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    drawDiskErrorText(machine);
    services::RetraceDelay(machine, 3000);
    // Going back first makes closeFileDialog remember this directory, not the one in use when the
    // disk failed.
    returnToStartDirectory(program);
    program.files.rememberedDirectory = services::currentDirectory(machine);
    return closeFileDialog(program, dialog);
}

}  // namespace files
