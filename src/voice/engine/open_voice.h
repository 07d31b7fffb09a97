#pragma once

#include "voice/voice_engine.h"

namespace voice {

// The one way into the engine: the sound source and the recogniser that a
// request names, checked so that a fault shows before the program starts.
VoiceEngine openVoice(const VoiceRequest& request);

}  // namespace voice
