/*
 * Sets up voice input in two steps: openRequestedVoice builds the engine or notes a fault, then
 * fitVoice moves its parts into the machine and the program. A missing voice never stops the run;
 * the fault goes to diagnostics and into the program's report.
 */
#include "host/common/voice_setup.h"

#include <ostream>

#include "program/program.h"
#include "machine/machine.h"
#include "voice/follower.h"
#include "voice/listener.h"

namespace host {

voice::VoiceEngine openRequestedVoice(const HostOptions& options, voice::VoiceOpener opener,
                                      std::ostream& diagnostics) {
    voice::VoiceEngine engine;
    if (!options.voice) return engine;
    if (opener) {
        engine = opener({*options.voice, options.voiceModel, options.voiceDictionary});
    } else {
        engine.fault = "this build has no speech recogniser";
    }
    // A usable engine has both a recogniser and a sound source; fitVoice applies the same test.
    if (!engine.recogniser || !engine.sound) {
        diagnostics << "scriptroller: --voice " << *options.voice << ": " << engine.fault
                    << "; the display runs without a voice\n";
    }
    return engine;
}

void fitVoice(voice::VoiceEngine& engine, const HostOptions& options, machine::Machine& machine,
              program::Program& program) {
    if (!options.voice) return;
    if (!engine.recogniser || !engine.sound) {
        program.voice.report.fault = engine.fault;
        return;
    }
    // The sound and recogniser are moved out, so an engine can be fitted only once.
    machine.connectMicrophone(std::move(engine.sound));
    const bool realTime = options.host != HostChoice::Headless;
    auto listener = realTime ? voice::backgroundListener(std::move(engine.recogniser))
                             : voice::directListener(std::move(engine.recogniser));
    program.voice.follower = std::make_unique<voice::Follower>(std::move(listener));
    // Copied once the follower exists, so the program's report starts from the follower's own
    // state.
    program.voice.report = program.voice.follower->report();
}

}  // namespace host
