#pragma once

#include <string>
#include <vector>

#include "support/speech.h"
#include "support/voice_run.h"

// A real person reading: a volunteer's recording of five passages of a
// novel (LibriVox, in Debian's pocketsphinx-testdata, with their
// transcriptions), joined into one reading of a script made of the book's
// text. Each word said is timed by aligning the recording with its
// transcription, and placed on the script's lines: the truth the display is
// measured against. Variants add what a stage gives: a sentence of the
// script left out, a pause, a telephone line, noise, a faster or slower
// reader.
namespace test {

struct SaidWord {
    std::string word;  // as the transcription has it
    double start = 0;  // seconds into the recording
    double end = 0;
    int passage = 0;  // which of the five passages
    double line = 0;  // where the speaker is once it is said (0.0 the top of the first line)
};

struct Reading {
    std::vector<std::string> script;  // the lines of at most 32 characters
    Recording recording;              // the sound, and the speaker's line at every moment
    std::vector<SaidWord> words;

    // The first word of a passage, and the last.
    const SaidWord& firstWordOf(int passage) const;
    const SaidWord& lastWordOf(int passage) const;
    // Whether a word is being said at this moment.
    bool speaking(double seconds) const;
};

struct ReadingPlan {
    std::vector<int> passages{0, 1, 2, 3, 4};  // read in this order
    // The script holds the book's sentence between the third passage and
    // the fourth, which the reader leaves out (four lines).
    bool sentenceLeftOut = false;
    double leadSeconds = 3.0;  // silence before the first passage
    double pauseSeconds = 0;   // a pause after the passage pauseAfter
    int pauseAfter = 2;
    double tailSeconds = 1.5;  // silence after the last
    // The script goes on with the book's next lines, which are not read.
    bool scriptGoesOn = true;
};

// Whether the recordings are installed (pocketsphinx-testdata).
bool readingInstalled();
// Throws when the recordings, the speech model or the alignment fail.
Reading readAloud(const ReadingPlan& plan = {});

// The same reading through a telephone line: 300 to 3400 Hz, at 8 kHz.
Reading overTelephone(Reading reading);
// With pink noise over all of it, this many dB below the speech.
Reading inNoise(Reading reading, double signalToNoiseDb);
// Read faster (factor > 1) or slower, the pitch kept.
Reading atTempo(Reading reading, double factor);
// A recording resampled to the microphone's 16 kHz.
Recording atMicrophoneRate(const Recording& recording);

// A run of the program on the reading: its script, its recording as the
// microphone, a picture every stepSeconds.
VoiceRun readingRun(const Reading& reading, double stepSeconds = 0.05);

// Measures of a track of the display against a reading, from..to seconds:
// the longest the picture stood still while words were being said (from
// the first word said in a stand to the last), and how long after from the
// error stays within so many lines to the end (99 when it never does).
double longestStandWhileSpeaking(const Track& track, const Reading& reading, double from, double to);
double closeForGoodAfter(const Track& track, double from, double to, double within);

}  // namespace test
