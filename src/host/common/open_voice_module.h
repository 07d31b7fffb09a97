#pragma once

#include "voice/voice_engine.h"

// The voice engine as the program reaches it: a module opened at run time.
namespace host {

// Whether this build has a voice engine at all.
bool voiceBuilt();
// Opens the voice module and through it the engine the request names; when
// the module cannot be opened, an engine with nothing in it and the reason.
voice::VoiceEngine openVoiceModule(const voice::VoiceRequest& request);

}  // namespace host
