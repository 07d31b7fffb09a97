#pragma once

#include <string>
#include <vector>

#include "files/file_dialog_state.h"

namespace files {

// What a directory listing found, before it is laid out for the picker.
struct Listing {
    std::vector<std::string> directories;  // 12-character names as the platform gives them
    std::vector<std::string> files;
    bool floppyA = false;
    bool floppyB = false;
    std::vector<char> readyDrives;  // letters C to Z whose drive answered, in order
    bool cut = false;               // the folder held more entries than could be listed
};

// The entry after the files that says the list was cut.
inline constexpr const char* listCutNote = "(list cut)";

// Lays a listing out: subdirectories sorted, files in lower case and sorted,
// seven blank entries above them, the note that the list was cut when it
// was, the drives after them, sel on the first.
PickerList makePickerList(const Listing& listing);

// A name slot: the name padded with spaces (or cut) to 12 characters.
std::string nameSlot(std::string_view name);
std::string trimTrailingSpaces(std::string_view text);

}  // namespace files
