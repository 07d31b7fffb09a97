#pragma once

#include <boost/json/object.hpp>

namespace program {
struct Program;
}

namespace app {

// The program's state as one JSON object: what GET /api/state answers, what
// the pages show and what the tape's state event writes (the tape adds
// clockMs). Every report of the state comes from here, so they all agree;
// a new field is added here and nowhere else.
//
//   screen            editor, display, help, find, config, save, load or dialog
//   line, pos         the editor's line and column; in the display, the line being drawn
//   delay, drawSize, smoothing   the settings as the display uses them
//   paused, atEnd     the display waits in a pause, or stands after the last line
//   bands             bands the display has drawn since the program started
//   file              the script's name as the status line shows it
//   textLines         the number of the last line that holds text (0 for none)
//   rollSeconds       since the display started; null outside it
//   remainingSeconds  until the last line is in, at the current speed; null outside
//                     the display (and for a draw size that never finishes a line)
//   wpm               words per minute at the current speed: the script's words
//                     per line times the lines the display rolls a minute
//   wpmByDelay        the same at each delay the speed keys step through: 0, 5 ... 500
//   preview           the script's lines around the reading line (elsewhere around
//                     the editor's line): reading_preview.h
//   readingLine       the line at the reading point (the screen's middle row) while
//                     the display shows the script, paused and at the end included;
//                     null elsewhere
//   countdown         the seconds counted down before a roll, 0 for none
//   countdownShows    the digit the countdown shows; null when none shows
boost::json::object stateReport(const program::Program& program);

}  // namespace app
