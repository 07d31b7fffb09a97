/*
 * Turns a raw directory listing into the flat, indexed list the picker shows. makePickerList
 * brings names to 12 characters, sorts directories and files separately in 1-based scratch arrays,
 * and copies them in behind a run of blank entries, with the cut note and the drives after them.
 * trimTrailingSpaces takes off the padding that nameSlot adds.
 */
#include "files/picker_list.h"

#include <algorithm>

#include "files/sort_strings.h"

namespace files {

namespace {
const std::string blankSlot(12, ' ');
}

std::string nameSlot(std::string_view name) {
    std::string slot(name.substr(0, 12));
    slot.resize(12, ' ');
    return slot;
}

std::string trimTrailingSpaces(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

PickerList makePickerList(const Listing& listing) {
    PickerList list;
    list.nd = static_cast<int>(listing.directories.size());
    list.nf = static_cast<int>(listing.files.size());
    const int nd = list.nd;
    const int nf = list.nf;
    // Every index holds a slot, so the rows shown past the last drive are
    // blank rather than left over from an earlier list.
    const int note = listing.cut ? 1 : 0;
    // Entries 0 to 7 stay blank: with 2 directories, 3 files and no note, the names take 8 to 12
    // and the first drive takes 13.
    list.entries.assign(static_cast<std::size_t>(nd + nf + note + 47), blankSlot);

    // SORTST sorts elements 1 to count and throws unless count is below the array size, so element
    // 0 is a filler.
    std::vector<std::string> directories(1);
    for (const std::string& name : listing.directories) directories.push_back(nameSlot(name));
    SORTST(directories, nd, true);
    std::vector<std::string> files(1);
    for (const std::string& name : listing.files) {
        std::string lower = nameSlot(name);
        // Folding before the sort makes the byte order ignore ASCII case for files; directories
        // keep their case, so capitals come first there.
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        }
        files.push_back(std::move(lower));
    }
    SORTST(files, nf, true);
    for (int k = 1; k <= nd; ++k)
        list.entries[static_cast<std::size_t>(k + 7)] = directories[static_cast<std::size_t>(k)];
    for (int k = 1; k <= nf; ++k) {
        list.entries[static_cast<std::size_t>(nd + k + 7)] = files[static_cast<std::size_t>(k)];
    }
    list.sel = 8;

    int i = nd + nf + 8;
    if (listing.cut) {
        list.cutEntry = i;
        list.entries[static_cast<std::size_t>(i++)] = nameSlot(listCutNote);
    }
    const auto driveSlot = [](char letter) { return nameSlot(std::string{letter, ':'}); };
    if (listing.floppyA) list.entries[static_cast<std::size_t>(i++)] = driveSlot('A');
    if (listing.floppyB) list.entries[static_cast<std::size_t>(i++)] = driveSlot('B');
    for (const char letter : listing.readyDrives) {
        // The bound leaves 26 drive entries, enough for A to Z, so repeated letters cannot run on
        // into the blank rows.
        if (letter < 'C' || letter > 'Z' || i >= nd + nf + note + 34) continue;
        list.entries[static_cast<std::size_t>(i++)] = driveSlot(letter);
    }
    // With nothing to list at all the one blank entry stays selectable.
    list.last = std::max(i - 1, 8);
    return list;
}

}  // namespace files
