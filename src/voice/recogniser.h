#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace voice {

// What the recogniser makes of a script: the words it cannot say are left
// out of what it listens for.
struct ScriptFit {
    bool ready = false;
    std::set<std::string> unsayable;
    std::string fault;  // why it cannot listen at all, when not ready
};

struct Hypothesis {
    std::vector<std::string> words;
    // Where the last word ended, in samples since the stream started; -1
    // when no word has been heard.
    std::int64_t lastWordEndSample = -1;
};

// Speech recognition as a stream: configured once for a script, then an
// utterance is started, 16-bit samples at the microphone's rate are fed as
// they come, the partial hypothesis is read, and the utterance ends when
// the speaker falls silent. Lives behind this class so that the engine
// (and the libraries it needs) stays in one place.
class Recogniser {
public:
    virtual ~Recogniser() = default;
    // Restricts what can be heard to these words in this order, and starts
    // a new stream (samples are counted from here). What was learnt of the
    // channel is kept.
    virtual ScriptFit useScript(std::span<const std::string> words) = 0;
    virtual void startStream() = 0;
    // Hears sound from before the stream (the microphone while the editor
    // waited) to learn the channel from it: the microphone, the line and
    // the room. What it says is not told; startStream follows.
    virtual void settle(std::span<const std::int16_t> samples) = 0;
    virtual void startUtterance() = 0;
    virtual void feed(std::span<const std::int16_t> samples) = 0;
    // Whether the last samples fed were speech, as the recogniser's voice
    // activity detector judges (it stays true for a moment after the voice).
    virtual bool inSpeech() = 0;
    virtual Hypothesis hypothesis() = 0;
    virtual Hypothesis endUtterance() = 0;
};

}  // namespace voice
