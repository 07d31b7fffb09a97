#pragma once

#include <optional>
#include <utility>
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
    // Stretches where a picture is taken every fineStepSeconds instead.
    std::vector<std::pair<double, double>> fine;
    double fineStepSeconds = 0.02;
    std::vector<std::string> options;  // more host options
    // Tape lines (keys, mostly) applied at a moment; the run's last picture
    // is taken before an Esc among them ends the display.
    std::vector<std::pair<double, std::string>> events;
    // In the terminal host on the real clock (in a pseudo-terminal of its
    // own) instead of headless.
    bool realTime = false;
    bool voice = true;  // false: the same run without --voice
};

struct Track {
    int status = 0;
    std::string diagnostics;
    std::vector<double> seconds;                // when each picture was asked for
    std::vector<std::optional<double>> centre;  // the line at the centre (0.0 the first line's top)
    std::vector<double> spoken;                 // where the speaker was then
    double cpuSeconds = 0;                      // the process's processor time, all its threads
    double wallSeconds = 0;
    // Centre minus spoken at the pictures from..to seconds (those measured).
    std::vector<double> errors(double from, double to) const;
    // Centre minus spoken at the picture nearest to a moment.
    std::optional<double> errorAt(double seconds) const;
    // The centre's line at the picture nearest to a moment.
    std::optional<double> centreAt(double seconds) const;
    // The first picture after a moment whose centre differs from the one at
    // that moment by more than a pixel row; nothing when none does.
    std::optional<double> firstMoveAfter(double seconds) const;

private:
    std::size_t nearest(double seconds) const;
};

// Runs the program's binary in dir, the recording as its --voice.
Track runVoice(const TempDir& dir, const VoiceRun& run);

// The recording starts with this much silence, for the first lines to rise.
inline constexpr double leadSeconds = 3.0;

double median(std::vector<double> values);
double percentile(std::vector<double> values, double fraction);  // of the absolute values
std::vector<double> absolute(std::vector<double> values);
// When the speaker says a line of the script (its last saying, for one said twice).
const Recording::Span& spanOfLine(const Recording& recording, int line);

}  // namespace test
