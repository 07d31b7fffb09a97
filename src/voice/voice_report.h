#pragma once

#include <string>
#include <string_view>

namespace voice {

// What can be told about the voice at any moment, for a state report.
struct VoiceReport {
    bool fitted = false;        // a voice was asked for and is heard
    bool following = false;     // the display follows it now
    bool holding = false;       // and stands for it (the voice fell silent, or went back)
    int spokenLine = 0;         // the line number (row - 10) the speaker is on; 0 before the first word
    double spokenFraction = 0;  // how much of that line has been said
    std::string lastWords;      // the last words heard, up to eight
    double confidence = 0;      // share of the words heard lately that the script has where they were placed
    std::string fault;          // why there is no voice, when one was asked for
};

// What the voice does, in a word: "listening" (heard, no display follows
// it), "following", "holding"; "off" when one was asked for and cannot be
// had; empty when none was asked for.
std::string_view voiceState(const VoiceReport& report);

}  // namespace voice
