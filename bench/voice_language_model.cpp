// Which language model to listen with: one made from the script's own words
// (what the program does), or the general English model that comes with
// the acoustic model. The same synthesised reading of the talk is
// recognised with each, in the program's own listener, as fast as the
// processor allows: the words recognised against the words read (word
// error rate), the processor time per second of speech, and the time to
// get ready for the script.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/speech.h"
#include "support/tape_run.h"
#include "support/voice_run.h"
#include "voice/engine/pocketsphinx_recogniser.h"
#include "voice/listener.h"
#include "voice/script_words.h"
#include "voice/voice_engine.h"

namespace {

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Words substituted, left out or added, over the words read.
double wordErrorRate(const std::vector<std::string>& read, const std::vector<std::string>& heard) {
    std::vector<std::size_t> row(heard.size() + 1);
    for (std::size_t j = 0; j <= heard.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= read.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= heard.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (read[i - 1] == heard[j - 1] ? std::size_t{0} : std::size_t{1})});
            diagonal = above;
        }
    }
    return static_cast<double>(row[heard.size()]) / static_cast<double>(read.size());
}

// A reading at the microphone's rate: espeak-ng's speech at 22050 Hz taken
// down by simple averaging would colour it, so it is said again at 16 kHz
// through sox.
std::vector<std::int16_t> atMicrophoneRate(const test::TempDir& dir, const test::Recording& recording) {
    recording.writeWav(dir.path() / "reading.wav");
    const auto converted = dir.path() / "reading16.raw";
    const std::string command = "sox '" + (dir.path() / "reading.wav").string() +
                                "' -r 16000 -t raw -e signed -b 16 '" + converted.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    const std::string bytes = dir.read("reading16.raw");
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return samples;
}

void measure(const char* name, const std::filesystem::path& general, const std::vector<std::string>& script,
             const std::vector<std::string>& read, const std::vector<std::int16_t>& samples) {
    std::string fault;
    auto recogniser = voice::openPocketSphinx(voice::defaultSpeechModel, voice::defaultDictionary, fault, general);
    if (!recogniser) {
        std::printf("%s: %s\n", name, fault.c_str());
        return;
    }
    const auto listener = voice::directListener(std::move(recogniser));
    const auto ready = std::chrono::steady_clock::now();
    const voice::ScriptFit fit = listener->useScript(script);
    const double readySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - ready).count();
    if (!fit.ready) {
        std::printf("%s: %s\n", name, fit.fault.c_str());
        return;
    }
    std::vector<std::string> heard;
    const double cpu = processSeconds();
    // A tenth of a second at a time, as the display hands it over.
    for (std::size_t at = 0; at < samples.size(); at += 1600) {
        listener->hear({samples.begin() + static_cast<std::ptrdiff_t>(at),
                        samples.begin() + static_cast<std::ptrdiff_t>(std::min(at + 1600, samples.size()))});
        for (const voice::Utterance& utterance : listener->take().utterances) {
            if (utterance.ended) heard.insert(heard.end(), utterance.words.begin(), utterance.words.end());
        }
    }
    listener->hear(std::vector<std::int16_t>(16000, 0));
    for (const voice::Utterance& utterance : listener->take().utterances) {
        heard.insert(heard.end(), utterance.words.begin(), utterance.words.end());
    }
    const double used = processSeconds() - cpu;
    const double seconds = static_cast<double>(samples.size()) / 16000;
    std::printf("%s: word error rate %.1f %% (%zu words read, %zu heard); %.1f %% of one core; ready in %.0f ms\n",
                name, 100 * wordErrorRate(read, heard), read.size(), heard.size(), 100 * used / seconds,
                readySeconds * 1000);
}

}  // namespace

int main() {
    const std::vector<std::string>& lines = test::talkScript();
    std::vector<std::string_view> rows(lines.begin(), lines.end());
    std::vector<std::string> script;
    for (const voice::ScriptWord& word : voice::scriptWords(rows, 11)) script.push_back(word.text);
    std::vector<std::string> read;
    for (const voice::ScriptWord& word : voice::scriptWords(std::span(rows).first(23), 11)) read.push_back(word.text);

    test::TempDir dir;
    test::Speaker speaker(155, dir.path() / "speech");
    speaker.pause(0.5);
    speaker.sayLines(lines, 0, 22);
    speaker.pause(1.0);
    const std::vector<std::int16_t> samples = atMicrophoneRate(dir, speaker.recording());
    std::printf("the talk's first 23 lines, %.0f s read at %.0f words a minute\n",
                static_cast<double>(samples.size()) / 16000, speaker.wordsPerMinute());
    measure("the script's own trigram model", {}, script, read, samples);
    const std::filesystem::path general =
        std::filesystem::path(voice::defaultSpeechModel).parent_path() / "en-us.lm.bin";
    measure(("the general model " + general.string()).c_str(), general, script, read, samples);
}
