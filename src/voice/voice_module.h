#pragma once

#include "voice/voice_engine.h"

// What the program asks of the voice module ("voice"), opened at run time
// only when --voice asks for a voice. This header names no type of the
// recogniser's or the audio's libraries.
namespace voice {

struct VoiceModule {
    VoiceOpener openVoice;
};

inline constexpr const char* voiceModuleName = "voice";

}  // namespace voice
