/*
 * Exports a C-named function that returns a static header: interface version, program version, and
 * the size and address of the table holding openVoice.
 */
#include "voice/voice_module.h"

#include "host/common/run_time_module.h"
#include "voice/engine/open_voice.h"

namespace {

const voice::VoiceModule table{&voice::openVoice};
const host::ModuleHeader header{host::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof table, &table};

}  // namespace

extern "C" const host::ModuleHeader* scriptrollerModule() { return &header; }
