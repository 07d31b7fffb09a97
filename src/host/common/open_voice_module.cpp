/*
 * Says whether voice was compiled in, and gets engines from a module opened at run time.
 */
#include "host/common/open_voice_module.h"

#include <string>

#include "platform/run_time_module.h"
#include "voice/voice_module.h"

namespace host {

bool voiceBuilt() {
#ifdef SCRIPTROLLER_HAVE_VOICE
    return true;
#else
    return false;
#endif
}

voice::VoiceEngine openVoiceModule(const voice::VoiceRequest& request) {
    voice::VoiceEngine engine;
    std::string why;
    const auto* module = platform::openModule<voice::VoiceModule>(voice::voiceModuleName, why);
    if (!module) {
        // The caller gets an engine either way; a load failure travels in its fault text.
        engine.fault = "the voice module did not load: " + why;
        return engine;
    }
    return module->openVoice(request);
}

}  // namespace host
