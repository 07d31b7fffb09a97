#pragma once

#include <cstdint>
#include <string>

#include "services/text_screen.h"

namespace program {

// The editor's state for the whole run.
struct EditorState {
    std::int16_t currentRow = 0;    // line buffer row of the current line
    std::int16_t cursorColumn = 1;  // 1 to 33; 33 stands just after the last character
    bool typeover = true;
    services::CursorShape cursorShape{0, 0};
    bool splitPending = false;   // Enter asks the next line insert to split the line above
    bool exitAfterSave = false;  // a completed save ends the program
    std::string fileName;
};

}  // namespace program
