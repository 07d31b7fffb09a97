#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/speech.h"
#include "support/tape_run.h"

// The real program, headless, following a recording: the script is loaded
// from a file, F3 starts the display, and a picture is taken every step on
// the machine's clock; each picture is measured for the line at the
// screen's centre and set against where the speaker was at that moment.
namespace test {

// A talk of 34 lines of at most 32 characters.
const std::vector<std::string>& talkScript();

struct VoiceRun {
    std::vector<std::string> script = talkScript();
    Recording recording;
    double stepSeconds = 0.25;
    double extraSeconds = 1.0;  // pictures go on this long after the recording
    std::vector<std::string> options;  // more host options
};

struct Track {
    int status = 0;
    std::string diagnostics;
    std::vector<double> seconds;                // when each picture was asked for
    std::vector<std::optional<double>> centre;  // the line at the centre (0.0 the first line's top)
    std::vector<double> spoken;                 // where the speaker was then
    // Centre minus spoken at the pictures from..to seconds (those measured).
    std::vector<double> errors(double from, double to) const;
    // The centre's line at the picture nearest to a moment.
    std::optional<double> centreAt(double seconds) const;
};

// Runs the program's binary in dir, the recording as its --voice.
Track runVoice(const TempDir& dir, const VoiceRun& run);

// The recording starts with this much silence, for the first lines to rise.
inline constexpr double leadSeconds = 3.0;

double median(std::vector<double> values);
double percentile(std::vector<double> values, double fraction);  // of the absolute values

}  // namespace test
