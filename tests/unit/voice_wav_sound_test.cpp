/*
 * Has sox write short tones as WAV files and reads them back as the machine's microphone would
 * hear them. The caller's clock drives a sound source: read is given a moment in nanoseconds and
 * appends the samples due since the last read. Tones are recognised by counting zero crossings,
 * which needs no exact samples and so allows for resampling. The last test checks the reasons
 * given for files that cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/tape_run.h"
#include "voice/engine/wav_sound.h"

namespace {

constexpr std::int64_t millisecond = 1'000'000;

// Gives null on failure, with the reason in fault, which the tests print beside a failed check.
std::unique_ptr<machine::SoundSource> open(const std::filesystem::path& path, std::string& fault) {
    return voice::openWavSound(path, fault);
}

// Zero crossings a second of a signal, twice its frequency.
int crossings(const std::vector<std::int16_t>& samples) {
    int count = 0;
    // Zero counts as positive, so pure silence has no crossings.
    for (std::size_t i = 1; i < samples.size(); ++i) count += (samples[i - 1] < 0) != (samples[i] < 0);
    return count;
}

struct FormatCase {
    const char* name;
    const char* soxFormat;  // rate, channels, sample size and encoding for sox
};

class WavFormats : public testing::TestWithParam<FormatCase> {};

// Whatever the file's format, the microphone hears a second of 440 Hz as a
// second of 440 Hz at its own rate.
TEST_P(WavFormats, AreHeardAtTheMicrophonesRate) {
    test::TempDir dir;
    const auto wav = dir.path() / "tone.wav";
    const std::string command = std::string("sox -n ") + GetParam().soxFormat + " '" + wav.string() +
                                "' synth 1 sine 440 vol 0.5 2>/dev/null";
    // Needs sox on the machine. Its own messages are thrown away, so the command is printed for
    // running by hand.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string fault;
    const auto sound = open(wav, fault);
    ASSERT_TRUE(sound) << fault;
    std::vector<std::int16_t> heard;
    sound->read(1000 * millisecond, heard);
    EXPECT_EQ(heard.size(), 16000u);
    // 440 Hz crosses zero 880 times in a second; the 8 leaves room for the ends of the tone and
    // for resampling.
    EXPECT_NEAR(crossings(heard), 880, 8);
}

// The names become part of the test names, for which gtest takes letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, WavFormats,
    testing::Values(FormatCase{"mono_16_bit_16_khz", "-r 16000 -c 1 -b 16 -e signed-integer"},
                    FormatCase{"stereo_8_bit_44_khz", "-r 44100 -c 2 -b 8 -e unsigned-integer"},
                    FormatCase{"mono_32_bit_48_khz", "-r 48000 -c 1 -b 32 -e signed-integer"},
                    FormatCase{"stereo_float_22_khz", "-r 22050 -c 2 -b 32 -e floating-point"},
                    FormatCase{"mono_16_bit_8_khz", "-r 8000 -c 1 -b 16 -e signed-integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavSound, PlaysOnTheMachinesClockAndIsSilentAfterItsEnd) {
    test::TempDir dir;
    const auto wav = dir.path() / "tone.wav";
    ASSERT_EQ(std::system(("sox -n -r 16000 -c 1 -b 16 '" + wav.string() + "' synth 0.5 sine 440 2>/dev/null").c_str()), 0);
    std::string fault;
    const auto sound = open(wav, fault);
    ASSERT_TRUE(sound) << fault;
    std::vector<std::int16_t> heard;
    sound->read(100 * millisecond, heard);
    // A tenth of a second at 16000 a second.
    EXPECT_EQ(heard.size(), 1600u);
    sound->read(100 * millisecond, heard);
    EXPECT_EQ(heard.size(), 1600u);  // nothing new at the same moment
    sound->read(1000 * millisecond, heard);
    // The 1600 from before and 14400 new ones: read adds to the vector and does not replace it.
    ASSERT_EQ(heard.size(), 16000u);
    // The tone lasts half a second, 8000 samples with about 440 crossings; the rest must be
    // silence.
    EXPECT_GT(crossings({heard.begin(), heard.begin() + 8000}), 400);
    EXPECT_EQ(crossings({heard.begin() + 8000, heard.end()}), 0);
    // Sound nobody read for longer than the microphone keeps is gone.
    heard.clear();
    // 59 seconds have passed since the last read, so what comes back is limited by what the
    // microphone keeps.
    sound->read(60'000 * millisecond, heard);
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(machine::microphoneRate * machine::microphoneKeptSeconds));
}

TEST(WavSound, SaysWhyAFileCannotBeHeard) {
    test::TempDir dir;
    // The name ends in .wav, so the refusal must come from the contents.
    dir.write("notes.wav", "These are my notes, not a recording.\n");
    std::string fault;
    EXPECT_FALSE(open(dir.path() / "notes.wav", fault));
    EXPECT_NE(fault.find("is not a WAV file"), std::string::npos) << fault;
    EXPECT_FALSE(open(dir.path() / "missing.wav", fault));
    EXPECT_NE(fault.find("cannot be found"), std::string::npos) << fault;
}

}  // namespace
