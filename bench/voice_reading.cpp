// How closely the rolling display follows a real person reading: a
// volunteer's recording of five passages of a novel (LibriVox, from
// Debian's pocketsphinx-testdata), each word timed by aligning the recording
// with its transcription, plays as the microphone of the real binary,
// headless on the virtual clock; each picture is measured for the line at
// the screen's centre and set against where the reader was. The same
// reading with a sentence of the script left out, a pause, a telephone line,
// pink noise and a faster and slower reader; and the processor time of
// following it on the real clock.
//
// VOICE_TRACE=1 prints every picture's centre and the reader's line;
// VOICE_ONLY=name runs one figure (clean, skip, skip_short, pause,
// telephone, noise20, noise10, tempo, cpu).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/read_aloud.h"
#include "support/tape_run.h"
#include "support/voice_run.h"

namespace {

using test::Reading;
using test::Track;

constexpr double pictureSeconds = 0.05;

Track follow(const Reading& reading, bool realTime = false) {
    test::TempDir dir;
    test::VoiceRun run = test::readingRun(reading, pictureSeconds);
    run.realTime = realTime;
    const Track track = test::runVoice(dir, run);
    if (track.status != 0) std::printf("  the run ended with status %d: %s\n", track.status, track.diagnostics.c_str());
    if (std::getenv("VOICE_TRACE")) {
        std::fputs(track.diagnostics.c_str(), stdout);
        for (std::size_t i = 0; i < track.seconds.size(); ++i) {
            std::printf("%6.2f centre %6.2f spoken %6.2f%s\n", track.seconds[i], track.centre[i].value_or(-99),
                        track.spoken[i], reading.speaking(track.seconds[i]) ? " *" : "");
        }
    }
    return track;
}

double firstWord(const Reading& reading) { return reading.words.front().start; }
double lastWord(const Reading& reading) { return reading.words.back().end; }

// The error over the reading, from its first word to its last.
void printErrors(const char* name, const Reading& reading, const Track& track) {
    const std::vector<double> errors = track.errors(firstWord(reading), lastWord(reading));
    std::printf(
        "%s: %zu pictures, median |error| %.2f lines, 95th percentile %.2f, largest %.2f;"
        " longest stand while words are said %.2f s\n",
        name, errors.size(), test::median(test::absolute(errors)), test::percentile(errors, 0.95),
        test::percentile(errors, 1.0),
        test::longestStandWhileSpeaking(track, reading, firstWord(reading), lastWord(reading)));
}

void clean() { printErrors("clean reading", test::readAloud(), follow(test::readAloud())); }

// The reader leaves out a sentence: after the first word past it, how far
// behind the display is, and from when it stays close.
void skip(const char* name, const test::ReadingPlan& plan, int passageAfter) {
    const Reading reading = test::readAloud(plan);
    const Track track = follow(reading);
    const double past = reading.firstWordOf(passageAfter).start;
    auto errorAt = [&](double after) { return track.errorAt(past + after).value_or(99.0); };
    std::printf(
        "%s: error %.2f lines 1 s after the first word past it, %.2f after 2 s, %.2f after 3 s;"
        " within 0.75 line for good after %.2f s, within 1.5 after %.2f s\n",
        name, errorAt(1.0), errorAt(2.0), errorAt(3.0), test::closeForGoodAfter(track, past, lastWord(reading), 0.75),
        test::closeForGoodAfter(track, past, lastWord(reading), 1.5));
}

void pause() {
    test::ReadingPlan plan;
    plan.pauseSeconds = 6.0;
    const Reading reading = test::readAloud(plan);
    const Track track = follow(reading);
    const double silence = reading.lastWordOf(plan.pauseAfter).end;
    const double resumes = reading.firstWordOf(plan.pauseAfter + 1).start;
    const auto from = track.centreAt(silence + 1.5);
    const auto to = track.centreAt(resumes);
    const auto moved = track.firstMoveAfter(resumes - pictureSeconds);
    std::printf(
        "pause of %.1f s between words: the display moved %.3f lines from 1.5 s into it to its end;"
        " it moves again %.0f ms after the first word after it\n",
        resumes - silence, from && to ? *to - *from : 99.0, moved ? (*moved - resumes) * 1000 : -1.0);
    printErrors("  the whole reading with the pause", reading, track);
}

void cpu() {
    const Reading reading = test::readAloud();
    const Track voiced = follow(reading, true);
    test::TempDir dir;
    test::VoiceRun run = test::readingRun(reading, pictureSeconds);
    run.realTime = true;
    run.voice = false;
    const Track silent = test::runVoice(dir, run);
    const double with = voiced.cpuSeconds / voiced.wallSeconds;
    const double without = silent.cpuSeconds / silent.wallSeconds;
    std::printf(
        "real time, terminal host, %.1f s of the reading: %.1f %% of one core with the voice, %.1f %% without;"
        " following costs %.1f %% of one core\n",
        reading.recording.seconds(), 100 * with, 100 * without, 100 * (with - without));
    printErrors("  on the real clock", reading, voiced);
}

}  // namespace

int main() {
    if (!test::readingInstalled()) {
        std::puts("the LibriVox recordings are not installed (Debian: pocketsphinx-testdata)");
        return 0;
    }
    const std::vector<std::pair<const char*, std::function<void()>>> figures{
        {"clean", clean},
        {"skip",
         [] {
             test::ReadingPlan plan;
             plan.sentenceLeftOut = true;
             skip("a sentence of four lines left out", plan, 3);
         }},
        {"skip_short",
         [] {
             test::ReadingPlan plan;
             plan.passages = {0, 1, 3, 4};
             skip("a passage of two lines left out", plan, 3);
         }},
        {"pause", pause},
        {"telephone",
         [] {
             const Reading reading = test::overTelephone(test::readAloud());
             printErrors("telephone line (300-3400 Hz, 8 kHz)", reading, follow(reading));
         }},
        {"noise20",
         [] {
             const Reading reading = test::inNoise(test::readAloud(), 20);
             printErrors("pink noise at 20 dB", reading, follow(reading));
         }},
        {"noise10",
         [] {
             const Reading reading = test::inNoise(test::readAloud(), 10);
             printErrors("pink noise at 10 dB", reading, follow(reading));
         }},
        {"tempo",
         [] {
             for (const double factor : {0.8, 1.25}) {
                 const Reading reading = test::atTempo(test::readAloud(), factor);
                 const std::string name = "tempo " + std::to_string(factor).substr(0, 4);
                 printErrors(name.c_str(), reading, follow(reading));
             }
         }},
        {"cpu", cpu},
    };
    const char* only = std::getenv("VOICE_ONLY");
    for (const auto& [name, figure] : figures) {
        if (!only || std::string(only) == name) figure();
    }
}
