#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/process_usage.h"
#include "support/tape_run.h"
#include "voice/engine/wav_sound.h"

namespace {

constexpr std::int64_t millisecond = 1'000'000;

// Gives null on failure, with the reason in fault, which the tests print beside a failed check.
std::unique_ptr<machine::SoundSource> open(const std::filesystem::path& path, std::string& fault) {
    return voice::openWavSound(path, fault);
}

// A WAV that sox makes: the format's options, then what it synthesises.
std::filesystem::path soxWav(const test::TempDir& dir, const std::string& name, const std::string& format,
                             const std::string& effects) {
    const auto wav = dir.path() / name;
    const std::string command = "sox -n " + format + " '" + wav.string() + "' " + effects + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return wav;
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
    const auto wav = soxWav(dir, "tone.wav", GetParam().soxFormat, "synth 1 sine 440 vol 0.5");
    std::string fault;
    const auto sound = open(wav, fault);
    ASSERT_TRUE(sound) << fault;
    std::vector<std::int16_t> heard;
    sound->read(1000 * millisecond, heard);
    EXPECT_EQ(heard.size(), 16000u);
    EXPECT_NEAR(crossings(heard), 880, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavFormats,
    testing::Values(FormatCase{"mono_16_bit_16_khz", "-r 16000 -c 1 -b 16 -e signed-integer"},
                    FormatCase{"stereo_8_bit_44_khz", "-r 44100 -c 2 -b 8 -e unsigned-integer"},
                    FormatCase{"mono_32_bit_48_khz", "-r 48000 -c 1 -b 32 -e signed-integer"},
                    FormatCase{"stereo_float_22_khz", "-r 22050 -c 2 -b 32 -e floating-point"},
                    FormatCase{"mono_16_bit_8_khz", "-r 8000 -c 1 -b 16 -e signed-integer"},
                    FormatCase{"mono_24_bit_96_khz", "-r 96000 -c 1 -b 24 -e signed-integer"},
                    FormatCase{"eight_channels_16_bit_48_khz", "-r 48000 -c 8 -b 16 -e signed-integer"},
                    FormatCase{"four_channels_float_192_khz", "-r 192000 -c 4 -b 32 -e floating-point"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavSound, PlaysOnTheMachinesClockAndIsSilentAfterItsEnd) {
    test::TempDir dir;
    const auto wav = soxWav(dir, "tone.wav", "-r 16000 -c 1 -b 16", "synth 0.5 sine 440");
    std::string fault;
    const auto sound = open(wav, fault);
    ASSERT_TRUE(sound) << fault;
    std::vector<std::int16_t> heard;
    sound->read(100 * millisecond, heard);
    EXPECT_EQ(heard.size(), 1600u);
    sound->read(100 * millisecond, heard);
    EXPECT_EQ(heard.size(), 1600u);  // nothing new at the same moment
    sound->read(1000 * millisecond, heard);
    ASSERT_EQ(heard.size(), 16000u);
    EXPECT_GT(crossings({heard.begin(), heard.begin() + 8000}), 400);
    EXPECT_EQ(crossings({heard.begin() + 8000, heard.end()}), 0);
    // Sound nobody read for longer than the microphone keeps is gone.
    heard.clear();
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

// However the machine's clock comes to it, in one read or in many, the
// recording is heard the same, sample for sample.
TEST(WavSound, IsHeardAlikeInOneReadOrInMany) {
    test::TempDir dir;
    // Three seconds at 44.1 kHz: several pieces for the converter.
    const auto wav = soxWav(dir, "sweep.wav", "-r 44100 -c 2 -b 16", "synth 3 sine 300-900 vol 0.5");
    std::string fault;
    const auto whole = open(wav, fault);
    ASSERT_TRUE(whole) << fault;
    std::vector<std::int16_t> once;
    whole->read(4000 * millisecond, once);
    const auto stepped = open(wav, fault);
    std::vector<std::int16_t> inSteps;
    for (std::int64_t ms = 7; ms <= 4000; ms += 7) stepped->read(ms * millisecond, inSteps);
    stepped->read(4000 * millisecond, inSteps);
    ASSERT_EQ(once.size(), 64000u);
    EXPECT_EQ(inSteps, once);
    EXPECT_GT(crossings({once.begin(), once.begin() + 48000}), 1000);
    EXPECT_EQ(crossings({once.begin() + 48000, once.end()}), 0);
}

// A skip longer than the microphone keeps lands on the right part of the
// recording: a tone that changes pitch half way is heard at its new pitch.
TEST(WavSound, GoesOnAtTheRightPlaceAfterALongSkip) {
    test::TempDir dir;
    const auto wav = soxWav(dir, "two_tones.wav", "-r 48000 -c 1 -b 16", "synth 60 sine 200 : synth 60 sine 1000");
    std::string fault;
    const auto sound = open(wav, fault);
    ASSERT_TRUE(sound) << fault;
    std::vector<std::int16_t> heard;
    sound->read(1000 * millisecond, heard);
    EXPECT_NEAR(crossings(heard), 400, 8);
    heard.clear();
    sound->read(100'000 * millisecond, heard);
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(machine::microphoneRate * machine::microphoneKeptSeconds));
    // The last 30 s of the 100: 70 s to 100 s, at 1000 Hz.
    const std::vector<std::int16_t> second(heard.end() - 16000, heard.end());
    EXPECT_NEAR(crossings(second), 2000, 20);
}

// A WAV header as a file may state it: the format's fields, the size its
// data chunk claims, and how much of the file there really is.
std::string wavHeader(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                      std::uint32_t dataSize, std::uint32_t fmtSize = 16) {
    std::string bytes;
    auto put16 = [&](std::uint32_t v) {
        bytes += static_cast<char>(v & 0xFF), bytes += static_cast<char>(v >> 8 & 0xFF);
    };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    bytes += "RIFF";
    put32(dataSize + 36);
    bytes += "WAVEfmt ";
    put32(fmtSize);
    put16(tag);
    put16(channels);
    put32(rate);
    put32(rate * channels * bits / 8);
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(bits);
    bytes += "data";
    put32(dataSize);
    return bytes;
}

// A file of that header whose data reaches fileData bytes: sparse, so a
// file of gigabytes costs no disk.
std::filesystem::path sparseWav(const test::TempDir& dir, const std::string& name, const std::string& header,
                                std::uint64_t fileData) {
    dir.write(name, header);
    const auto path = dir.path() / name;
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(header.size() + fileData)), 0);
    return path;
}

constexpr std::uint64_t gibibyte = 1ull << 30;

struct HostileWav {
    const char* name;
    std::string header;
    std::uint64_t fileData;  // bytes of data the file really holds
    const char* says;
};

void PrintTo(const HostileWav& row, std::ostream* out) { *out << row.name; }

class HostileWavs : public testing::TestWithParam<HostileWav> {};

// Each is refused with one sentence, before anything of the size it states
// is allocated or read.
TEST_P(HostileWavs, AreRefusedWithOneSentenceAndNothingAllocated) {
    const HostileWav& row = GetParam();
    test::TempDir dir;
    const auto path = sparseWav(dir, "hostile.wav", row.header, row.fileData);
    const std::uint64_t readBefore = test::bytesReadSoFar();
    // The test program itself holds as much again under the sanitizers.
    const std::uint64_t residentBefore = test::residentBytes();
    std::string fault;
    EXPECT_FALSE(open(path, fault));
    EXPECT_NE(fault.find(row.says), std::string::npos) << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos) << fault;
    EXPECT_LT(test::bytesReadSoFar() - readBefore, 1u << 20);
    EXPECT_LT(test::peakResidentBytes(), residentBefore + (300u << 20));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HostileWavs,
    testing::Values(HostileWav{"channels_255_rate_int_max", wavHeader(1, 255, 2147483647, 32, 4080), 4080,
                               "has 255 channels"},
                    HostileWav{"channels_8_rate_int_max", wavHeader(1, 8, 2147483647, 16, 4080), 4080,
                               "is recorded at 2147483647 Hz"},
                    HostileWav{"eight_bit_at_one_hertz", wavHeader(1, 1, 1, 8, 4080), 4080, "is recorded at 1 Hz"},
                    HostileWav{"no_channels", wavHeader(1, 0, 16000, 16, 4080), 4080, "has 0 channels"},
                    HostileWav{"twelve_bit", wavHeader(1, 1, 16000, 12, 4080), 4080, "has 12-bit samples"},
                    HostileWav{"double_floats", wavHeader(3, 1, 16000, 64, 4080), 4080, "64-bit floating-point"},
                    HostileWav{"adpcm", wavHeader(2, 1, 16000, 4, 4080), 4080, "is a compressed WAV (format 0x0002)"},
                    HostileWav{"format_chunk_beyond_the_file", wavHeader(1, 1, 16000, 16, 0, 0x7FFFFFF0).substr(0, 36),
                               0, "is not a WAV file"},
                    HostileWav{"no_data_chunk", wavHeader(1, 1, 16000, 16, 0).substr(0, 36), 0, "no sound data"},
                    HostileWav{"four_gibibytes_at_48_khz_mono", wavHeader(1, 1, 48000, 16, 0xFFFFFFF0), 0xFFFFFFF0,
                               "is 12 h 25 min long; a recording of at most 3 hours"},
                    HostileWav{"three_hours_and_a_frame", wavHeader(1, 1, 8000, 8, 8000 * 10800 + 1), 8000 * 10800 + 1,
                               "is 3 h 0 min long"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest WAV there can be (4 GiB of data, 8 channels of 32 bits at
// 192 kHz: 11 minutes) is heard a piece at a time: opening reads its header,
// and hearing it holds a piece in memory, never the file.
TEST(WavSound, HearsTheLargestWavAPieceAtATime) {
    test::TempDir dir;
    const std::uint64_t data = 0xFFFFFF00;
    const auto path = sparseWav(dir, "large.wav", wavHeader(1, 8, 192000, 32, static_cast<std::uint32_t>(data)), data);
    const std::uint64_t readBefore = test::bytesReadSoFar();
    const std::uint64_t residentBefore = test::residentBytes();
    std::string fault;
    const auto sound = open(path, fault);
    ASSERT_TRUE(sound) << fault;
    EXPECT_LT(test::bytesReadSoFar() - readBefore, 1u << 20);
    std::vector<std::int16_t> heard;
    sound->read(1000 * millisecond, heard);
    EXPECT_EQ(heard.size(), 16000u);
    // Its end, and after it.
    heard.clear();
    sound->read(700'000 * millisecond, heard);
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(machine::microphoneRate * machine::microphoneKeptSeconds));
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_LT(test::peakResidentBytes(), residentBefore + (300u << 20));
    EXPECT_LT(test::bytesReadSoFar() - readBefore, 2 * gibibyte) << "the part nobody heard was read";
}

TEST(WavSound, SaysWhatAPathIsWhenItIsNoFile) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.wav");
    struct Row {
        std::filesystem::path path;
        const char* says;
    };
    for (const Row& row : {Row{dir.path() / "pipe.wav", "is a named pipe (FIFO), not a sound file"},
                           Row{dir.path() / "folder.wav", "is a folder, not a sound file"},
                           Row{"/dev/zero", "is a device, not a sound file"}}) {
        std::string fault;
        EXPECT_FALSE(open(row.path, fault)) << row.path;
        EXPECT_NE(fault.find(row.says), std::string::npos) << fault;
    }
}

}  // namespace
