#pragma once

#include <string>
#include <vector>

namespace files {

enum class DialogMode { Save = 1, Load = 2 };

// The picker's entries: indices 1 to 7 blank, then the subdirectories, the
// files in lower case and the drives, each a 12-character slot.
struct PickerList {
    std::vector<std::string> entries;
    int nd = 0;         // subdirectories, at indices 8 to nd + 7
    int nf = 0;         // files, after them
    int sel = 8;        // the selected index, 8 to last
    int last = 8;       // the last entry that can be selected
    int cutEntry = -1;  // the index of the note that the list was cut, -1 when it was not
    bool isDirectory(int index) const { return index >= 8 && index < nd + 8; }
};

// One open save or load dialog.
struct FileDialog {
    DialogMode mode = DialogMode::Save;
    std::string nameText;    // the name field, 0 to 66 characters when typed
    bool nameTyped = false;  // typed or erased since the picker last set the name
    std::string fileNamePart;
    std::string dirPart;
    PickerList picker;
    bool saveCompleted = false;
};

}  // namespace files
