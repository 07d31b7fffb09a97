/*
 * Opens the recogniser first, so a missing model ends the attempt before a sound source is
 * touched.
 */
#include "voice/engine/open_voice.h"

#include "voice/engine/capture_sound.h"
#include "voice/engine/pocketsphinx_recogniser.h"
#include "voice/engine/wav_sound.h"

namespace voice {

VoiceEngine openVoice(const VoiceRequest& request) {
    VoiceEngine engine;
    engine.recogniser = openPocketSphinx(request.model, request.dictionary, engine.fault);
    if (!engine.recogniser) return engine;
    engine.sound =
        request.source == "mic" ? openCaptureSound(engine.fault) : openWavSound(request.source, engine.fault);
    // The caller gets both parts or neither, so testing one of them is enough.
    if (!engine.sound) engine.recogniser.reset();
    return engine;
}

}  // namespace voice
