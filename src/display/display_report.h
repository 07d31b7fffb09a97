#pragma once

#include <cstdint>
#include <optional>

namespace program {
struct Program;
}

namespace display {

// How fast the display rolls at the current settings, from the lengths of
// its waits and its block copy on this machine: drawing costs no time.
struct RollPace {
    double bandSeconds;                 // the wait, the scroll and (on Hercules) the smoothing wait of one band
    int bandsPerLine;                   // 0 for a negative draw size, which draws no band
    std::optional<double> lineSeconds;  // a line's bands and (elsewhere) its smoothing wait;
                                        // none for a draw size of 0, which never finishes a line
};
RollPace rollPace(const program::Program& program);
// The same at another delay, the other settings as they are.
RollPace rollPaceAt(const program::Program& program, double delayUnits);

// Where a running display stands and how long the rest will take.
struct DisplayReport {
    bool running = false;
    bool paused = false;
    bool atEnd = false;
    int drawRow = 0;
    std::optional<int> readingRow;           // the line at the reading point; none while no line is shown
    std::optional<int> countdown;            // the digit a countdown shows
    double rollSeconds = 0;                  // since the display started
    std::optional<double> remainingSeconds;  // until the last line is in, at the current speed
};
DisplayReport displayReport(const program::Program& program);

}  // namespace display
