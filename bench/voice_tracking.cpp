// How closely the rolling display follows a voice: synthesised speech
// (espeak-ng, each line on its own so the moment it is said is known)
// plays as the microphone of the real binary, headless on the virtual
// clock; each picture the display draws is measured for the line at the
// screen's centre and set against where the speaker was.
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

void trackingAt(int speed) {
    test::TempDir dir;
    Speaker speaker(speed, dir.path() / "speech");
    speaker.pause(test::leadSeconds);
    speaker.sayLines(script, 0, 22);
    speaker.pause(2.0);
    VoiceRun run;
    run.recording = speaker.recording();
    const test::Track track = test::runVoice(dir, run);
    // From the fourth line on, until the speaker stops.
    double from = 0;
    for (const auto& span : run.recording.spans) {
        if (span.fromLine >= 3) {
            from = span.start;
            break;
        }
    }
    const std::vector<double> errors = track.errors(from, run.recording.spans.back().end);
    if (std::getenv("VOICE_TRACE")) {
        std::fputs(track.diagnostics.c_str(), stdout);
        for (const auto& span : run.recording.spans) std::printf("line %.0f at %.2f-%.2f\n", span.fromLine, span.start, span.end);
        for (std::size_t i = 0; i < track.seconds.size(); ++i) {
            std::printf("%6.2f centre %6.2f spoken %6.2f\n", track.seconds[i], track.centre[i].value_or(-9), track.spoken[i]);
        }
    }
    double sum = 0;
    for (const double e : errors) sum += e;
    std::printf("espeak-ng -s %d (%.0f words a minute spoken): tracking error from the fourth line, %zu pictures:"
                " median |e| %.2f, p95 |e| %.2f, mean e %+.2f lines (status %d)\n",
                speed, speaker.wordsPerMinute(), errors.size(), test::median([&] {
                    std::vector<double> a;
                    for (const double e : errors) a.push_back(std::abs(e));
                    return a;
                }()),
                test::percentile(errors, 0.95), errors.empty() ? 0.0 : sum / static_cast<double>(errors.size()),
                track.status);
}

}  // namespace

int main() {
    if (const char* speed = std::getenv("VOICE_SPEED")) return trackingAt(std::atoi(speed)), 0;
    for (const int speed : {130, 160, 190}) trackingAt(speed);
}
