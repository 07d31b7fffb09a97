// How closely the rolling display follows a voice: synthesised speech
// (espeak-ng, each line on its own so the moment it is said is known)
// plays as the microphone of the real binary, headless on the virtual
// clock; each picture the display draws is measured for the line at the
// screen's centre and set against where the speaker was.
//
// VOICE_SPEED=N runs the tracking at espeak-ng speed N alone; VOICE_TRACE=1
// prints every picture's centre and the speaker's line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/speech.h"
#include "support/tape_run.h"
#include "support/voice_run.h"

namespace {

using test::Speaker;
using test::VoiceRun;

const std::vector<std::string>& script = test::talkScript();

// espeak-ng's speed setting that gives these words a minute over a reading
// with a quarter-second breath between lines (measured on this script).
struct Rate {
    // Only printed as a label; the speech itself is made with espeakSpeed.
    int wordsPerMinute;
    int espeakSpeed;
};
// The middle entry also sets the speed for pause(), skip() and latency(), which take rates[1], so
// reordering or inserting entries changes what those three measure.
constexpr Rate rates[] = {{130, 124}, {160, 155}, {190, 187}};

double startOfLine(const test::Recording& recording, int line) { return test::spanOfLine(recording, line).start; }
double endOfLine(const test::Recording& recording, int line) { return test::spanOfLine(recording, line).end; }

// Takes the settings by value, so the recording can be filled in here while whatever the caller
// set, such as the fine window of latency(), is kept. In the trace a picture without a centre
// shows as -99.
test::Track run(const test::TempDir& dir, const Speaker& speaker, VoiceRun voice = {}) {
    voice.recording = speaker.recording();
    const test::Track track = test::runVoice(dir, voice);
    if (std::getenv("VOICE_TRACE")) {
        std::fputs(track.diagnostics.c_str(), stdout);
        for (std::size_t i = 0; i < track.seconds.size(); ++i) {
            std::printf("%6.2f centre %6.2f spoken %6.2f\n", track.seconds[i], track.centre[i].value_or(-99),
                        track.spoken[i]);
        }
    }
    // A failed run is reported but not dropped: the caller still works out its figures from this
    // track, so they have to be read together with this message.
    if (track.status != 0) std::printf("  the run ended with status %d: %s\n", track.status, track.diagnostics.c_str());
    return track;
}

void tracking(const Rate& rate) {
    test::TempDir dir;
    Speaker speaker(rate.espeakSpeed, dir.path() / "speech");
    speaker.pause(test::leadSeconds);
    speaker.sayLines(script, 0, 22);
    speaker.pause(2.0);
    const test::Track track = run(dir, speaker);
    const test::Recording& recording = speaker.recording();
    const std::vector<double> errors = track.errors(startOfLine(recording, 3), endOfLine(recording, 22));
    double sum = 0;
    for (const double e : errors) sum += e;
    std::printf(
        "tracking at %d words a minute (espeak-ng -s %d, %.0f measured), from the fourth line, %zu pictures:"
        " median |error| %.2f lines, 95th percentile %.2f lines, mean error %+.2f lines\n",
        rate.wordsPerMinute, rate.espeakSpeed, speaker.wordsPerMinute(), errors.size(),
        test::median(test::absolute(errors)), test::percentile(errors, 0.95),
        errors.empty() ? 0.0 : sum / static_cast<double>(errors.size()));
}

void pause() {
    test::TempDir dir;
    Speaker speaker(rates[1].espeakSpeed, dir.path() / "speech");
    speaker.pause(test::leadSeconds);
    speaker.sayLines(script, 0, 9);
    speaker.pause(8.0);
    speaker.sayLines(script, 10, 19);
    speaker.pause(2.0);
    const test::Track track = run(dir, speaker);
    const double silence = endOfLine(speaker.recording(), 9);
    const auto from = track.centreAt(silence + 2.0);
    const auto to = track.centreAt(silence + 8.0);
    const auto resumed = track.errors(silence + 8.0 + 3.0, endOfLine(speaker.recording(), 19));
    std::printf(
        "pause of 8 s after line 10: the display moved %.3f lines from 2 s into it to its end"
        " (%.3f from its start); from 3 s after the voice went on, median |error| %.2f lines\n",
        from && to ? *to - *from : 99.0, track.centreAt(silence) && to ? *to - *track.centreAt(silence) : 99.0,
        test::median(test::absolute(resumed)));
}

void skip() {
    test::TempDir dir;
    Speaker speaker(rates[1].espeakSpeed, dir.path() / "speech");
    speaker.pause(test::leadSeconds);
    speaker.sayLines(script, 0, 9);
    speaker.pause(0.25);
    speaker.sayLines(script, 15, 26);  // lines 11 to 15 are left out
    speaker.pause(2.0);
    const test::Track track = run(dir, speaker);
    const double skipped = startOfLine(speaker.recording(), 15);
    const auto error = track.errorAt(skipped + 6.0);
    double within = -1;
    for (std::size_t i = 0; i < track.seconds.size(); ++i) {
        if (track.seconds[i] < skipped) continue;
        const bool close = track.centre[i] && std::abs(*track.centre[i] - track.spoken[i]) <= 1.5;
        if (close && within < 0) within = track.seconds[i] - skipped;
        if (!close) within = -1;
    }
    std::printf(
        "skip of five lines (line 10 to line 16): error 6 s later %.2f lines; within 1.5 lines for good"
        " after %.2f s\n",
        error.value_or(99.0), within);
}

void latency() {
    test::TempDir dir;
    Speaker speaker(rates[1].espeakSpeed, dir.path() / "speech");
    speaker.pause(test::leadSeconds);
    speaker.sayLines(script, 0, 7);
    speaker.pause(6.0);
    speaker.sayLines(script, 8, 11);
    const double firstWord = speaker.secondsToSay("water");
    const double resumes = startOfLine(speaker.recording(), 8);
    VoiceRun voice;
    voice.fine = {{resumes - 0.5, resumes + 2.0}};
    const test::Track track = run(dir, speaker, voice);
    const auto moved = track.firstMoveAfter(resumes - 0.1);
    std::printf(
        "latency: the display held in a pause moves again %.0f ms after the voice goes on"
        " (its first word, \"water\", lasts %.0f ms)\n",
        moved ? (*moved - resumes) * 1000 : -1.0, firstWord * 1000);
}

}  // namespace

int main() {
    if (const char* speed = std::getenv("VOICE_SPEED")) {
        // The one number fills both fields, so the printed words a minute is then just the
        // espeak-ng setting; the measured rate printed next to it is the real one.
        tracking({std::atoi(speed), std::atoi(speed)});
        return 0;
    }
    for (const Rate& rate : rates) tracking(rate);
    pause();
    skip();
    latency();
}
