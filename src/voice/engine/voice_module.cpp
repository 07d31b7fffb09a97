/*
 * Exports, under an unmangled C name, a header with version details and the size and address of
 * openVoice's table.
 */
#include "voice/voice_module.h"

#include "platform/run_time_module.h"
#include "voice/engine/open_voice.h"

namespace {

const voice::VoiceModule table{&voice::openVoice};
const platform::ModuleHeader header{platform::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof table, &table};

}  // namespace

extern "C" const platform::ModuleHeader* scriptrollerModule() { return &header; }
