#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Speech made with espeak-ng for the voice tests: each script line spoken on
// its own, so that the moment each is said is known, joined with silences
// into one recording. The recording also knows where in the script the
// speaker is at every moment: the truth the display is measured against.
namespace test {

struct Recording {
    int rate = 22050;
    std::vector<std::int16_t> samples;

    // A stretch of speech: the speaker's position goes from fromLine at
    // start to toLine at end, evenly (0.0 is the top of the first line).
    struct Span {
        double start;
        double end;
        double fromLine;
        double toLine;
    };
    std::vector<Span> spans;

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    // Where the speaker is at a moment: within a span in proportion, between
    // spans where the last one ended.
    double spokenLine(double seconds) const;
    // A 16-bit mono WAV file.
    void writeWav(const std::filesystem::path& path) const;
};

// The samples of a 16-bit mono WAV file (as espeak-ng and sox write it), and its rate.
std::vector<std::int16_t> readWav(const std::filesystem::path& path, int& rate);

class Speaker {
public:
    // wordsPerMinute is espeak-ng's speed setting; workDirectory holds its files.
    Speaker(int wordsPerMinute, std::filesystem::path workDirectory);

    // Says the script's line number line (0 for the first), taking the
    // speaker from its start to its end.
    void sayLine(const std::string& text, int line);
    // Says lines first to last of the script, with a short breath between.
    void sayLines(const std::vector<std::string>& script, int first, int last, double gapSeconds = 0.25);
    // Says what the script does not hold; the speaker stays where they were.
    void adLib(const std::string& text);
    void pause(double seconds);
    // How long the speaker takes to say this on its own.
    double secondsToSay(const std::string& text);

    const Recording& recording() const { return recording_; }
    // The words a minute of the lines said so far, over the time from the
    // first word to the last, the breaths between lines included (pauses
    // and ad-libs are not: their time is left out).
    double wordsPerMinute() const;

private:
    std::vector<std::int16_t> spoken(const std::string& text);
    void append(const std::vector<std::int16_t>& samples, double fromLine, double toLine);

    int speed_;
    std::filesystem::path workDirectory_;
    Recording recording_;
    double position_ = 0;
    double lineSeconds_ = 0;
    int lineWords_ = 0;
    double pendingBreath_ = 0;
    int files_ = 0;
};

}  // namespace test
