#include "files/picker.h"

#include <string>

#include "app/program.h"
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

std::vector<std::string> listNames(machine::Machine& machine, std::string_view pattern, std::int16_t rule) {
    const services::DirCount counted = services::countDirEntries(machine, pattern, rule);
    std::vector<services::DirNameSlot> slots(counted.count);
    for (auto& slot : slots) slot.fill(' ');
    if (!slots.empty()) services::readDirNames(machine, pattern, rule, slots);
    std::vector<std::string> names;
    names.reserve(slots.size());
    for (const auto& slot : slots) names.emplace_back(slot.begin(), slot.end());
    return names;
}

std::string withBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path.push_back('\\');
    return path;
}

}  // namespace

void buildList(app::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    const std::string& remembered = program.files.rememberedDirectory;
    if (!remembered.empty()) {
        services::selectDrive(machine, remembered.substr(0, 2));
        services::changeDirectory(machine, remembered);
    }
    Listing listing;
    // Subdirectories first, "." and ".." among them; then the files.
    const std::vector<std::string> directories = listNames(machine, "*.*", -16);
    const std::vector<std::string> files =
        listNames(machine, dialog.mode == DialogMode::Save ? "*.SRL" : "*.*", 0);
    listing.directories = directories;
    listing.files = files;
    // The floppy drives come from the CMOS and are never touched here.
    const services::FloppyTypes floppies = services::floppyDriveTypes(machine);
    listing.floppyA = floppies.typeA != 0;
    listing.floppyB = floppies.typeB != 0;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (services::checkDrive(machine, std::string{letter, ':'}) == services::DriveStatus::Ready) {
            listing.readyDrives.push_back(letter);
        }
    }
    dialog.picker = makePickerList(std::move(listing));
}

void drawList(app::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    const PickerList& list = dialog.picker;
    for (int row = 10; row <= 24; ++row) {
        const int index = list.sel - 17 + row;
        const std::string& entry = list.entries[static_cast<std::size_t>(index)];
        const bool bracketed = list.isDirectory(index) && entry != std::string(12, ' ');
        const std::string shown = (bracketed ? "[" : " ") + entry + (bracketed ? "]" : " ");
        services::printAt(machine, shown, row, 33, row == 17 ? 0x1F : 0x0F, 0);
    }
    std::string entry = trimTrailingSpaces(list.entries[static_cast<std::size_t>(list.sel)]);
    if (!entry.empty() && entry.back() == ':') entry.clear();
    dialog.nameText = withBackslash(services::currentDirectory(machine)) + entry;
    drawNameField(machine, dialog);
}

void movePicker(app::Program& program, FileDialog& dialog, int scanCode) {
    PickerList& list = dialog.picker;
    switch (scanCode) {
    case services::scan::down: list.sel = std::min(list.sel + 1, list.last); break;
    case services::scan::up: list.sel = std::max(list.sel - 1, 8); break;
    case services::scan::home: list.sel = 8; break;
    case services::scan::end: list.sel = list.last; break;
    case services::scan::pgDn: list.sel = std::min(list.sel + 15, list.last); break;
    case services::scan::pgUp: list.sel = std::max(list.sel - 15, 8); break;
    default: break;
    }
    dialog.nameTyped = false;
    drawList(program, dialog);
}

std::optional<app::Screen> enterOnEntry(app::Program& program, FileDialog& dialog) {
    machine::Machine& machine = program.machine;
    PickerList& list = dialog.picker;
    const std::string entry = list.entries[static_cast<std::size_t>(list.sel)];
    if (list.isDirectory(list.sel)) {
        const std::string inside = machine::cp437FromUtf8("║                ║");
        for (int row = 10; row <= 24; ++row) services::printAt(machine, inside, row, 31, 0x0F, 0);
        const std::string name = trimTrailingSpaces(entry);
        // Both "." and ".." lead up one level.
        services::changeDirectory(machine, !name.empty() && name.back() == '.' ? std::string("..") : name);
    } else if (entry.size() >= 2 && entry[1] == ':') {
        services::selectDrive(machine, entry);
        services::changeDirectory(machine, "\\");
    } else {
        return dialog.mode == DialogMode::Save ? saveScript(program, dialog, dialog.nameText)
                                               : loadFile(program, dialog, dialog.nameText);
    }
    program.files.rememberedDirectory = services::currentDirectory(machine);
    buildList(program, dialog);
    drawList(program, dialog);
    return std::nullopt;
}

}  // namespace files
