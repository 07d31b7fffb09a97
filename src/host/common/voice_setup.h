#pragma once

#include <iosfwd>

#include "host/common/host_options.h"
#include "voice/voice_engine.h"

namespace program {
struct Program;
}
namespace machine {
class Machine;
}

namespace host {

// Opens the voice the options ask for (none when they ask for none) with
// this build's opener (none without the voice engine). When it cannot be
// opened, says why on diagnostics once; the program then runs on without a
// voice.
voice::VoiceEngine openRequestedVoice(const HostOptions& options, voice::VoiceOpener opener, std::ostream& diagnostics);

// Connects the engine's sound to the machine's microphone and gives its
// recogniser to the program's follower. A host on the real clock recognises
// on a thread of its own; a headless one in step with its virtual clock.
void fitVoice(voice::VoiceEngine& engine, const HostOptions& options, machine::Machine& machine,
              program::Program& program);

}  // namespace host
