/*
 * Fills, draws and steers the list of directories, files and drives in the save and load dialogs.
 * buildList reads the current directory into dialog.picker, drawList shows the part around the
 * selection and sets the name field from it, and movePicker and enterOnEntry change the selection
 * or the directory and draw again. The list must be built before it is drawn or moved in, since
 * the indices count on its layout. The directory reached is kept in
 * program.files.rememberedDirectory, from which the next build starts.
 */
#include "files/picker.h"

#include <string>

#include "program/program.h"
#include "files/dialog_actions.h"
#include "files/dialog_screen.h"
#include "files/picker_list.h"
#include "machine/code_page_437.h"
#include "services/disk.h"
#include "services/dos_files.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace files {

namespace {

// The flag is only ever raised here, so one variable can gather the cut of several lists: a whole
// file list does not hide that the directories were cut.
std::vector<std::string> namesOf(const services::DirNames& list, bool& cut) {
    cut = cut || list.cut;
    std::vector<std::string> names;
    names.reserve(list.names.size());
    for (const auto& slot : list.names) names.emplace_back(slot.begin(), slot.end());
    return names;
}

std::string withBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path.push_back('\\');
    return path;
}

}  // namespace

void buildList(program::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    const std::string& remembered = program.files.rememberedDirectory;
    if (!remembered.empty()) {
        // The first two characters are the drive, as in C: of C:\DIR.
        services::selectDrive(machine, remembered.substr(0, 2));
        services::changeDirectory(machine, remembered);
    }
    Listing listing;
    // Subdirectories ("." and ".." among them) and files, from one walk of
    // the directory: a count and a read of each list would cost four.
    const services::DirectoryListing found =
        services::listDirectory(machine, dialog.mode == DialogMode::Save ? "*.SRL" : "*.*");
    listing.directories = namesOf(found.directories, listing.cut);
    listing.files = namesOf(found.files, listing.cut);
    // The floppy drives come from the CMOS and are never touched here.
    const services::FloppyTypes floppies = services::floppyDriveTypes(machine);
    listing.floppyA = floppies.typeA != 0;
    listing.floppyB = floppies.typeB != 0;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (services::checkDrive(machine, std::string{letter, ':'}) == services::DriveStatus::Ready) {
            listing.readyDrives.push_back(letter);
        }
    }
    dialog.picker = makePickerList(listing);
}

void drawList(program::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    const PickerList& list = dialog.picker;
    for (int row = 10; row <= 24; ++row) {
        // The selection stays on row 17 and the list scrolls past it. With sel at 8, row 10 shows
        // index 1 and row 24 index 15, so the seven blank entries in front keep the index in
        // range; the list needs seven entries after the last selectable one as well.
        const int index = list.sel - 17 + row;
        const std::string& entry = list.entries[static_cast<std::size_t>(index)];
        const bool bracketed = list.isDirectory(index) && entry != std::string(12, ' ');
        const std::string shown = (bracketed ? "[" : " ") + entry + (bracketed ? "]" : " ");
        services::printAt(machine, shown, row, 33, row == 17 ? 0x1F : 0x0F, 0);
    }
    std::string entry = trimTrailingSpaces(list.entries[static_cast<std::size_t>(list.sel)]);
    // A drive or the cut note is no file name, so the field then holds the directory alone.
    if ((!entry.empty() && entry.back() == ':') || list.sel == list.cutEntry) entry.clear();
    dialog.nameText = withBackslash(services::currentDirectory(machine)) + entry;
    drawNameField(machine, dialog);
}

void movePicker(program::Program& program, FileDialog& dialog, int scanCode) {
    PickerList& list = dialog.picker;
    switch (scanCode) {
    // Moves stop at 8 and at last: with last at 12, a page down from 8 gives min(23, 12) = 12.
    case services::scan::down: list.sel = std::min(list.sel + 1, list.last); break;
    case services::scan::up: list.sel = std::max(list.sel - 1, 8); break;
    case services::scan::home: list.sel = 8; break;
    case services::scan::end: list.sel = list.last; break;
    case services::scan::pgDn: list.sel = std::min(list.sel + 15, list.last); break;
    case services::scan::pgUp: list.sel = std::max(list.sel - 15, 8); break;
    default: break;
    }
    // drawList overwrites whatever was typed.
    dialog.nameTyped = false;
    drawList(program, dialog);
}

std::optional<program::Screen> enterOnEntry(program::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    PickerList& list = dialog.picker;
    const std::string entry = list.entries[static_cast<std::size_t>(list.sel)];
    if (list.isDirectory(list.sel)) {
        const std::string inside = machine::cp437FromUtf8("║                ║");
        for (int row = 10; row <= 24; ++row) services::printAt(machine, inside, row, 31, 0x0F, 0);
        const std::string name = trimTrailingSpaces(entry);
        // Both "." and ".." lead up one level.
        services::changeDirectory(machine, !name.empty() && name.back() == '.' ? std::string("..") : name);
    } else if (list.sel == list.cutEntry) {
        // The note that the list was cut names no file.
        return std::nullopt;
    } else if (entry.size() >= 2 && entry[1] == ':') {
        services::selectDrive(machine, entry);
        services::changeDirectory(machine, "\\");
    } else {
        // The name field holds the full path that drawList put together, where the entry is only a
        // padded slot.
        return dialog.mode == DialogMode::Save ? saveScript(program, dialog, dialog.nameText)
                                               : loadFile(program, dialog, dialog.nameText);
    }
    // This must come before buildList, which goes back to the remembered directory and would
    // otherwise undo the change just made.
    program.files.rememberedDirectory = services::currentDirectory(machine);
    buildList(program, dialog);
    drawList(program, dialog);
    return std::nullopt;
}

}  // namespace files
