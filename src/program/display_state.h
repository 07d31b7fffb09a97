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
    std::int64_t startNs = 0;     // on the machine's clock
    std::int16_t readingRow = 0;  // the line at the reading point; 0 while none is shown (a countdown)
    int countdown = 0;            // the digit a countdown shows, 0 when none
};

// What a person asks of the roll beyond the speed keys: from the command
// line, and the countdown from the remote too.
struct Steering {
    bool runOut = false;       // after the last line, roll on until it stands at the reading point
    int countdownSeconds = 0;  // 1 to 30: count down before the roll; 0 for none
};

inline constexpr int countdownSecondsMax = 30;

// What outlives one display: the font table, kept when a display ends at
// the end of the text and released on the editor's full entry; where the
// display stands; the bands drawn since the program started; and what is
// asked of the roll.
struct DisplayState {
    std::optional<StrokeFont> font;
    DisplayProgress progress;
    std::int64_t bandsDrawn = 0;
    Steering steering;
    // When the last display handed back to the editor, on the machine's
    // clock: a clicker's key soon after is dropped there.
    std::optional<std::int64_t> endedNs;
};

}  // namespace program
