#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "machine/microphone.h"
#include "voice/recogniser.h"

namespace voice {

// What --voice asks for.
struct VoiceRequest {
    std::string source;                // "mic" for the capture device, else a WAV file
    std::filesystem::path model;       // the acoustic model's folder
    std::filesystem::path dictionary;  // the pronouncing dictionary
};

// The recogniser and the sound it hears, or why there are none: a
// sentence for the user, naming what is wrong.
struct VoiceEngine {
    std::unique_ptr<machine::SoundSource> sound;
    std::unique_ptr<Recogniser> recogniser;
    std::string fault;
};

// How a build opens the voice engine; it lives in a library of its own,
// since the recogniser and the audio capture pull in large libraries that a
// run without a voice need not load.
using VoiceOpener = VoiceEngine (*)(const VoiceRequest& request);

inline constexpr const char* defaultSpeechModel = "/usr/share/pocketsphinx/model/en-us/en-us";
inline constexpr const char* defaultDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";

}  // namespace voice
