#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "voice/recogniser.h"

namespace voice {

struct Utterance {
    std::vector<std::string> words;
    bool ended = false;  // the speaker fell silent; these are its final words
};

// What the listener has heard since it was last asked.
struct Hearing {
    std::vector<Utterance> utterances;    // those that ended since the last take, then the one going on
    std::int64_t samples = 0;             // samples recognised since the script was given
    std::int64_t lastWordEndSample = -1;  // where a word was last heard to end
};

// Turns a stream of samples into utterances with a recogniser: an utterance
// starts with the voice and ends when the recogniser hears silence.
class Listener {
public:
    virtual ~Listener() = default;
    // Listens for this script from now on, forgetting what went before.
    virtual ScriptFit useScript(std::span<const std::string> words) = 0;
    // Forgets what was heard (the display paused meanwhile); a new stream.
    virtual void restart() = 0;
    // Sound heard before the stream (while the editor waited), for the
    // recogniser to learn the channel from; nothing of it is followed.
    virtual void settle(std::vector<std::int16_t> samples) = 0;
    virtual void hear(std::vector<std::int16_t> samples) = 0;
    virtual Hearing take() = 0;
};

// Recognises in the caller's thread, as the samples are heard, so that a
// run on the virtual clock gives the same result every time.
std::unique_ptr<Listener> directListener(std::unique_ptr<Recogniser> recogniser);
// Recognises on a thread of its own, so that the display's bands never wait
// for recognition; take() gives what it has recognised so far.
std::unique_ptr<Listener> backgroundListener(std::unique_ptr<Recogniser> recogniser);

}  // namespace voice
