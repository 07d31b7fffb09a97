#include "host/common/run_program.h"

#include <ostream>
#include <vector>

#include "app/flow.h"
#include "app/recovery_save.h"
#include "host/common/host_frontend.h"
#include "host/common/input_source.h"
#include "host/common/screen_capture.h"
#include "host/common/voice_setup.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "platform/descriptor_reserve.h"
#include "platform/recovery_folders.h"
#include "program/program.h"

namespace host {

namespace {

// For as long as the program runs: the frontend knows it, the observers
// watch it, and the key sources feed the frontend's key queue and wake the
// frontend when keys come. All of it ends before the program and the
// frontend go, so that no wake reaches a frontend on its way out.
class RunAttachment {
public:
    RunAttachment(HostFrontend& frontend, program::Program& program, const RunContext& context) : frontend_(frontend) {
        frontend_.attachProgram(&program);
        frontend_.setObservers(context.observers);
        frontend_.setInputSources(context.inputSources);
        for (InputSource* source : context.inputSources) {
            source->onKeysQueued([&frontend] { frontend.wakeFromAnyThread(); });
        }
    }
    ~RunAttachment() {
        for (InputSource* source : frontend_.keys().sources()) source->onKeysQueued({});
        frontend_.setInputSources({});
        frontend_.setObservers({});
        frontend_.attachProgram(nullptr);
    }
    RunAttachment(const RunAttachment&) = delete;
    RunAttachment& operator=(const RunAttachment&) = delete;

private:
    HostFrontend& frontend_;
};

// The host writes what it counted however the run ends.
struct RunEnd {
    HostFrontend& frontend;
    ~RunEnd() { frontend.runEnded(); }
};

}  // namespace

int runProgramOn(HostFrontend& frontend, const HostOptions& options, const RunContext& context,
                 std::ostream& diagnostics) {
    const RunEnd end{frontend};
    // Before the machine, so that a recording starts with it.
    voice::VoiceEngine voice = openRequestedVoice(options, context.openVoice, diagnostics);
    try {
        machine::Machine machine(options.machine, frontend);
        program::Program program(machine, options.commandTail);
        program.files.openDocuments = context.openDocuments;
        program.recoveryFolders = platform::recoveryFolders();
        program.beforeRecoverySave = platform::releaseDescriptorReserve;
        fitVoice(voice, options, machine, program);
        program.display.steering = steeringFor(options, program.voice.follower != nullptr);
        const RunAttachment attachment(frontend, program, context);
        try {
            const int status = app::runProgram(program);
            // A fatal report is left on the program's screen, which a window
            // closes at once and a tape never shows: a person reads it here.
            if (status != 0) diagnostics << textLeftOnScreen(machine) << std::flush;
            return status;
        } catch (const machine::PowerOff& off) {
            if (off.saveScript) {
                if (const auto outcome = app::saveRecoveryFile(program)) {
                    if (outcome->savedAs)
                        diagnostics << "scriptroller: the script was saved as " << *outcome->savedAs << '\n';
                    else diagnostics << "scriptroller: the script could not be saved: " << outcome->failure << '\n';
                }
            }
            throw;
        }
    } catch (const machine::PowerOff& off) {
        if (!off.message.empty()) diagnostics << off.message << '\n';
        return off.status;
    }
}

}  // namespace host
