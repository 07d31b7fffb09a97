#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cmath>
#include <cstdlib>

#include "e2e/display_fixture.h"
#include "support/run_command.h"
#include "support/speech.h"
#include "support/tape_run.h"
#include "support/voice_run.h"

// The real program follows synthesised speech, headless on the virtual
// clock: the line at the screen's centre, measured from the pictures it
// draws, against where the speaker is.
namespace {

using test::Speaker;

// Lines count from 0 and both ends of a range are spoken: sayLines(script, 0, 8) says nine lines,
// the last of them script[8].
const std::vector<std::string>& script = test::talkScript();

using test::absolute;

const test::Recording::Span& spanOf(const test::Recording& recording, int line) {
    return test::spanOfLine(recording, line);
}

// One run's directory, speaker and result. The order of the members matters: the speaker is built
// from a path inside dir, so dir has to come first, and it is also destroyed last.
struct Following {
    test::TempDir dir;
    Speaker speaker;
    test::Track track;
    // The leading pause is spoken before a test can add a line, so the first words come after
    // leadSeconds of silence.
    explicit Following(int speed = 155) : speaker(speed, dir.path() / "speech") { speaker.pause(test::leadSeconds); }
    // Call this once the speaker has said everything, as the recording is taken here. A run that
    // exits with 0 but prints a diagnostic fails too.
    void run() {
        test::VoiceRun voice;
        voice.recording = speaker.recording();
        track = test::runVoice(dir, voice);
        ASSERT_EQ(track.status, 0) << track.diagnostics;
        ASSERT_EQ(track.diagnostics, "");
    }
    const test::Recording& recording() const { return speaker.recording(); }
    // The median error from a moment to another, and the worst.
    void expectCloseBetween(double from, double to, double median, double worst) const {
        const auto errors = track.errors(from, to);
        // Five measurements at the least, so that a stretch in which hardly any picture could be
        // measured does not pass on one or two lucky values.
        ASSERT_GT(errors.size(), 4u);
        EXPECT_LE(test::median(absolute(errors)), median) << "from " << from << " s to " << to << " s";
        // Here the errors keep their signs, while the median above takes their sizes: the median
        // limits straying to either side, this one the largest signed value.
        EXPECT_LE(test::percentile(errors, 1.0), worst) << "from " << from << " s to " << to << " s";
    }
};

struct RateCase {
    const char* name;
    int espeakSpeed;  // about 130, 160 and 190 words a minute with breaths between lines
};

class FollowsAtTheSpeakersRate : public testing::TestWithParam<RateCase> {};

TEST_P(FollowsAtTheSpeakersRate, KeepingTheSpokenLineAtTheCentre) {
    Following following(GetParam().espeakSpeed);
    following.speaker.sayLines(script, 0, 19);
    following.speaker.pause(1.5);
    following.run();
    const auto errors =
        following.track.errors(spanOf(following.recording(), 3).start, spanOf(following.recording(), 19).end);
    EXPECT_LE(test::median(absolute(errors)), 0.5);
    EXPECT_LE(test::percentile(errors, 0.95), 1.2);
}

INSTANTIATE_TEST_SUITE_P(Speech, FollowsAtTheSpeakersRate,
                         testing::Values(RateCase{"slow", 124}, RateCase{"usual", 155}, RateCase{"fast", 187}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceFollowing, HoldsStillThroughALongPause) {
    Following following;
    following.speaker.sayLines(script, 0, 8);
    following.speaker.pause(8.0);
    following.speaker.sayLines(script, 9, 15);
    following.speaker.pause(1.0);
    following.run();
    const double silence = spanOf(following.recording(), 8).end;
    const auto from = following.track.centreAt(silence + 2.0);
    // The pause lasts 8 seconds, so this is its last moment. The first two seconds are not
    // measured, as the display may still be coming to rest.
    const auto to = following.track.centreAt(silence + 8.0);
    ASSERT_TRUE(from && to);
    EXPECT_LE(*to - *from, 0.5);
    // Speech resumes 8 seconds after the silence began, and the display has 3 more seconds to be
    // level with it.
    following.expectCloseBetween(silence + 8.0 + 3.0, spanOf(following.recording(), 15).end, 0.5, 1.2);
}

TEST(VoiceFollowing, CatchesUpWhenTheSpeakerSkipsFiveLines) {
    Following following;
    following.speaker.sayLines(script, 0, 8);
    following.speaker.pause(0.25);
    following.speaker.sayLines(script, 14, 22);
    following.speaker.pause(1.0);
    following.run();
    const double skipped = spanOf(following.recording(), 14).start;
    const auto error = following.track.errorAt(skipped + 6.0);
    ASSERT_TRUE(error);
    EXPECT_LE(std::abs(*error), 1.5);
    following.expectCloseBetween(skipped + 6.0, spanOf(following.recording(), 22).end, 0.5, 1.2);
}

TEST(VoiceFollowing, DoesNotRunAheadWhileTheSpeakerAddsASentence) {
    Following following;
    following.speaker.sayLines(script, 0, 8);
    following.speaker.pause(0.4);
    following.speaker.adLib("Let me tell you a quick story about my dog, who loves to swim with the ducks.");
    following.speaker.pause(0.4);
    following.speaker.sayLines(script, 9, 16);
    following.speaker.pause(1.0);
    following.run();
    const double resumes = spanOf(following.recording(), 9).start;
    // The display may drift a little as the first words are taken for the
    // script's, and then stands: never a line ahead.
    following.expectCloseBetween(spanOf(following.recording(), 8).end, resumes, 1.0, 1.0);
    following.expectCloseBetween(resumes + 3.0, spanOf(following.recording(), 16).end, 0.5, 1.2);
}

TEST(VoiceFollowing, WaitsForASpeakerWhoRepeatsALine) {
    Following following;
    following.speaker.sayLines(script, 0, 8);
    following.speaker.pause(0.4);
    following.speaker.sayLine(script[8], 8);
    following.speaker.pause(0.4);
    following.speaker.sayLines(script, 9, 16);
    following.speaker.pause(1.0);
    following.run();
    const auto& repeat = spanOf(following.recording(), 8);
    // The display only rolls forward: it stands until the voice is level again.
    const auto from = following.track.centreAt(repeat.start);
    const auto to = following.track.centreAt(repeat.end);
    ASSERT_TRUE(from && to);
    EXPECT_LE(*to - *from, 0.5);
    following.expectCloseBetween(repeat.end + 3.0, spanOf(following.recording(), 16).end, 0.5, 1.2);
}

// Space pauses the display and the following with it; Esc leaves at the
// line that was rising, as without a voice.
TEST(VoiceFollowing, TheSpeakersKeysStillWork) {
    // The keys have to be sent at set moments of the speech, so this test fills in its own
    // VoiceRun and leaves Following::run() and its track unused.
    Following following;
    following.speaker.sayLines(script, 0, 16);
    following.speaker.pause(1.0);
    const double paused = spanOf(following.recording(), 6).start;
    const double resumed = paused + 3.0;
    const double left = spanOf(following.recording(), 14).start;
    test::VoiceRun voice;
    voice.recording = following.recording();
    // Times are seconds of the recording. Any key ends the pause, here x; the wait after Esc lets
    // the editor come up before its screen is written.
    voice.events = {{paused, "key Space"}, {resumed, "key x"}, {left, "key Esc\nwait 100\nscreen editor.txt"}};
    const test::Track track = test::runVoice(following.dir, voice);
    ASSERT_EQ(track.status, 0) << track.diagnostics;
    // Both samples lie a quarter of a second inside the pause, clear of the key presses. They must
    // be exactly equal, as a paused display does not move at all.
    const auto pausedAt = track.centreAt(paused + 0.25);
    const auto endOfPause = track.centreAt(resumed - 0.25);
    ASSERT_TRUE(pausedAt && endOfPause);
    EXPECT_EQ(*pausedAt, *endOfPause);
    // The speaker read on meanwhile: the display catches up.
    const auto error = track.errorAt(resumed + 5.0);
    ASSERT_TRUE(error);
    EXPECT_LE(std::abs(*error), 1.0);
    // The line that was rising enters at the bottom, under the centre's.
    const auto centre = track.centreAt(left);
    ASSERT_TRUE(centre);
    const int line = std::stoi(display_test::lineValue(following.dir.read("editor.txt")));
    // With the centre at 13.4, for example, the editor's line must be 19 or 20.
    EXPECT_GE(line, static_cast<int>(*centre) + 6);
    EXPECT_LE(line, static_cast<int>(*centre) + 7);
}

// The speaker's own paragraph jump back to the first line: the voice reads
// on from there with them, and takes the display forward again only once
// their words say where they are.
TEST(VoiceFollowing, TheSpeakersParagraphJumpMovesTheVoiceWithIt) {
    Following following;
    following.speaker.sayLines(script, 0, 14);
    following.speaker.pause(1.0);
    const double jumped = spanOf(following.recording(), 9).start;
    test::VoiceRun voice;
    voice.recording = following.recording();
    voice.events = {{jumped, "key Ctrl+Up"}};
    voice.fine = {{jumped, jumped + 0.6}};
    const test::Track track = test::runVoice(following.dir, voice);
    ASSERT_EQ(track.status, 0) << track.diagnostics;
    const auto after = track.centreAt(jumped + 0.5);
    ASSERT_TRUE(after);
    EXPECT_LT(*after, 1.5) << "the voice undid the jump";
    // The speaker read on where they were: the display is back with them.
    const auto error = track.errorAt(spanOf(following.recording(), 14).end);
    ASSERT_TRUE(error);
    EXPECT_LE(std::abs(*error), 1.0);
}

// The state tells what the voice does: listening in the editor, following
// while the speaker reads, holding while they pause.
TEST(VoiceFollowing, TheStateSaysWhatTheVoiceDoes) {
    Following following;
    following.speaker.sayLines(script, 0, 5);
    following.speaker.pause(5.0);
    following.speaker.sayLines(script, 6, 8);
    following.speaker.pause(1.0);
    const double speaking = (spanOf(following.recording(), 2).start + spanOf(following.recording(), 2).end) / 2;
    const double pausing = spanOf(following.recording(), 5).end + 3.0;
    test::VoiceRun voice;
    voice.recording = following.recording();
    voice.events = {{speaking, "state speaking.json"},
                    {pausing, "state pausing.json"},
                    {spanOf(following.recording(), 8).end, "key Esc\nwait 100\nstate editor.json"}};
    const test::Track track = test::runVoice(following.dir, voice);
    ASSERT_EQ(track.status, 0) << track.diagnostics;
    auto stateOf = [&](const char* file) {
        return std::string(boost::json::parse(following.dir.read(file)).at("voice").at("state").as_string());
    };
    EXPECT_EQ(stateOf("speaking.json"), "following");
    EXPECT_EQ(stateOf("pausing.json"), "holding");
    EXPECT_EQ(stateOf("editor.json"), "listening");
}

// A voice that cannot be had: one message, and the program goes on exactly
// as it does without a voice.
struct FaultCase {
    const char* name;
    std::vector<std::string> options;
    // A shell assignment put before the program's name, or empty for none.
    const char* environment;
    const char* message;
};

class VoiceFault : public testing::TestWithParam<FaultCase> {};

std::string runShort(const test::TempDir& dir, const std::string& options, const std::string& environment,
                     const std::string& output) {
    dir.write("short.tape", "text Good evening\nkey F2\nwait 1500\npicture " + output + ".pbm\nstate " + output +
                                ".json\nkey Esc\nscreen " + output + ".txt\n");
    return test::runCommand("cd '" + dir.path().string() + "' && " + environment +
                            " '" SCRIPTROLLER_BINARY "' --tape short.tape " + options + " 2>&1; echo status $?");
}

TEST_P(VoiceFault, IsToldOnceAndTheProgramRunsOnWithoutAVoice) {
    const FaultCase& c = GetParam();
    test::TempDir dir;
    dir.write("notes.wav", "These are my notes, not a recording.\n");
    std::string options;
    for (const std::string& option : c.options) options += " '" + option + "'";
    const std::string faulty = runShort(dir, options, c.environment, "faulty");
    const std::string plain = runShort(dir, "", "", "plain");
    EXPECT_EQ(plain, "status 0\n");
    EXPECT_EQ(faulty.substr(0, faulty.find('\n') + 1).find("scriptroller: --voice "), 0u) << faulty;
    EXPECT_NE(faulty.find(c.message), std::string::npos) << faulty;
    EXPECT_NE(faulty.find("; the display runs without a voice\nstatus 0\n"), std::string::npos) << faulty;
    EXPECT_EQ(std::count(faulty.begin(), faulty.end(), '\n'), 2) << faulty;
    EXPECT_EQ(dir.read("faulty.pbm"), dir.read("plain.pbm"));
    EXPECT_EQ(dir.read("faulty.txt"), dir.read("plain.txt"));
    // The state says so too, for the remote and the reading screens.
    const boost::json::value faultyState = boost::json::parse(dir.read("faulty.json"));
    EXPECT_EQ(faultyState.at("voice").at("state"), "off");
    EXPECT_NE(std::string(faultyState.at("voice").at("fault").as_string()).find(c.message), std::string::npos);
    EXPECT_TRUE(boost::json::parse(dir.read("plain.json")).at("voice").is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Input, VoiceFault,
    testing::Values(
        FaultCase{"not_a_wav_file", {"--voice", "notes.wav"}, "", "is not a WAV file"},
        FaultCase{"no_such_file", {"--voice", "missing.wav"}, "", "cannot be found"},
        FaultCase{"a_folder", {"--voice", "."}, "", "'.' is a folder, not a sound file"},
        FaultCase{"a_device", {"--voice", "/dev/zero"}, "", "'/dev/zero' is a device, not a sound file"},
        FaultCase{"missing_model",
                  {"--voice", "notes.wav", "--voice-model", "/nonexistent/en-us"},
                  "",
                  "the speech model '/nonexistent/en-us' is missing"},
        FaultCase{
            "model_without_its_files", {"--voice", "notes.wav", "--voice-model", "/tmp"}, "", "lacks its file 'mdef'"},
        FaultCase{"missing_dictionary",
                  {"--voice", "notes.wav", "--voice-dict", "/nonexistent.dict"},
                  "",
                  "the pronouncing dictionary '/nonexistent.dict' is missing"},
        FaultCase{
            "no_capture_device", {"--voice", "mic"}, "SDL_AUDIODRIVER=none-here", "no capture device can be opened"}),
    [](const auto& info) { return std::string(info.param.name); });

// Noise and a script with no word the recogniser knows: nothing to follow,
// and the display still answers its keys.
TEST(VoiceFollowing, NoiseAndAnUnsayableScriptNeitherStallNorCrash) {
    test::TempDir dir;
    test::VoiceRun run;
    run.script = {"Zzxq vvrrp qqxz", "Kkwz pprrt zzyx"};
    ASSERT_EQ(std::system(("sox -n -r 16000 -c 1 -b 16 '" + (dir.path() / "noise.wav").string() +
                           "' synth 6 whitenoise vol 0.3 2>/dev/null")
                              .c_str()),
              0);
    // The recording is noise; the speaker is nowhere.
    std::string noise = dir.read("noise.wav");
    test::Recording recording;
    recording.rate = 16000;
    for (std::size_t i = 44; i + 1 < noise.size(); i += 2) {
        recording.samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(noise[i]) |
                                                              static_cast<unsigned char>(noise[i + 1]) << 8));
    }
    run.recording = recording;
    const test::Track track = test::runVoice(dir, run);
    EXPECT_EQ(track.status, 0) << track.diagnostics;
    EXPECT_EQ(track.diagnostics, "");
    // With nothing it can follow, the display rolls as it would without a voice.
    ASSERT_TRUE(track.centreAt(5.0));
    EXPECT_GT(*track.centreAt(5.0), -5.0);
}

}  // namespace
