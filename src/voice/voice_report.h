#pragma once

#include <string>

namespace voice {

// What can be told about the voice at any moment, for a state report.
struct VoiceReport {
    bool fitted = false;       // a voice was asked for and is heard
    bool following = false;    // the display follows it now
    int spokenLine = 0;        // the line number (row - 10) the speaker is on; 0 before the first word
    double spokenFraction = 0; // how much of that line has been said
    std::string lastWords;     // the last words heard, up to eight
    double confidence = 0;     // share of the words heard lately that the script has where they were placed
    std::string fault;         // why there is no voice, when one was asked for
};

}  // namespace voice
