// What following a voice costs in real time: the real binary in the
// terminal host (in a pseudo-terminal of its own), a WAV file of
// synthesised speech as its microphone heard on the real clock, the
// recogniser on its own thread. Prints the processor time of the whole
// process against the same run without a voice, the tracking error on the
// real clock, and how soon the display moves again when the voice goes on
// after a pause. VOICE_TRACE=1 prints every picture's centre and the speaker's line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/speech.h"
#include "support/tape_run.h"
#include "support/voice_run.h"

namespace {

double startOfLine(const test::Recording& recording, int line) { return test::spanOfLine(recording, line).start; }

}  // namespace

int main() {
    const std::vector<std::string>& script = test::talkScript();
    test::TempDir dir;
    test::Speaker speaker(155, dir.path() / "speech");
    speaker.pause(test::leadSeconds);
    speaker.sayLines(script, 0, 9);
    speaker.pause(6.0);
    speaker.sayLines(script, 10, 22);
    speaker.pause(1.0);
    const double resumes = startOfLine(speaker.recording(), 10);

    test::VoiceRun run;
    run.recording = speaker.recording();
    run.realTime = true;
    run.fine = {{resumes - 0.5, resumes + 1.5}};
    const test::Track voiced = test::runVoice(dir, run);
    if (std::getenv("VOICE_TRACE")) {
        std::fputs(voiced.diagnostics.c_str(), stdout);
        for (std::size_t i = 0; i < voiced.seconds.size(); ++i) {
            std::printf("%6.2f centre %6.2f spoken %6.2f\n", voiced.seconds[i], voiced.centre[i].value_or(-99),
                        voiced.spoken[i]);
        }
        return 0;
    }
    run.voice = false;
    run.fine.clear();
    const test::Track silent = test::runVoice(dir, run);

    const double seconds = speaker.recording().seconds();
    std::printf("real time, terminal host, %.0f s of speech at %.0f words a minute (status %d and %d)\n", seconds,
                speaker.wordsPerMinute(), voiced.status, silent.status);
    std::printf("  processor time with the voice: %.2f s in %.1f s, %.1f %% of one core\n", voiced.cpuSeconds,
                voiced.wallSeconds, 100 * voiced.cpuSeconds / voiced.wallSeconds);
    std::printf("  the same run without a voice: %.2f s in %.1f s, %.1f %% of one core\n", silent.cpuSeconds,
                silent.wallSeconds, 100 * silent.cpuSeconds / silent.wallSeconds);
    std::printf("  recognition and following: %.1f %% of one core\n",
                100 * (voiced.cpuSeconds / voiced.wallSeconds - silent.cpuSeconds / silent.wallSeconds));
    const auto errors = voiced.errors(startOfLine(speaker.recording(), 3), seconds - 1.0);
    std::printf("  tracking error from the fourth line: median |error| %.2f lines, 95th percentile %.2f lines\n",
                test::median(test::absolute(errors)), test::percentile(errors, 0.95));
    const auto moved = voiced.firstMoveAfter(resumes - 0.1);
    std::printf("  after a 6 s pause the display moves again %.0f ms after the voice goes on\n",
                moved ? (*moved - resumes) * 1000 : -1.0);
}
