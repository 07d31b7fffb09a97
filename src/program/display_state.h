#pragma once

#include <cstdint>
#include <optional>

#include "program/stroke_font_table.h"

namespace program {

// Where a display stands while it runs. The engine writes it and never
// reads it; it is there for reports of the program's state.
struct DisplayProgress {
    bool running = false;
    bool paused = false;  // a Space or P pause, or both buttons held, waits
    bool atEnd = false;   // the last line is in and the picture stands still
    std::int16_t startRow = 0;
    std::int16_t lastRow = 0;
    std::int16_t drawRow = 0;
    std::int16_t bandRow = 0;
    std::int64_t startNs = 0;  // on the machine's clock
};

// What outlives one display: the font table, kept when a display ends at
// the end of the text and released on the editor's full entry; where the
// display stands; and the bands drawn since the program started.
struct DisplayState {
    std::optional<StrokeFont> font;
    DisplayProgress progress;
    std::int64_t bandsDrawn = 0;
};

}  // namespace program
