#include "host/common/run_program.h"

#include <ostream>

#include "app/flow.h"
#include "app/program.h"
#include "app/recovery_save.h"
#include "host/common/voice_setup.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host {

int runProgramOn(machine::Frontend& frontend, const HostOptions& options, std::ostream& diagnostics,
                 const std::function<void(const machine::Machine&)>& atEnd) {
    // Before the machine, so that a recording starts with it.
    voice::VoiceEngine voice = openRequestedVoice(options, diagnostics);
    try {
        machine::Machine machine(options.machine, frontend);
        app::Program program(machine, options.commandTail);
        fitVoice(voice, options, machine, program);
        try {
            const int status = app::runProgram(program);
            if (atEnd) atEnd(machine);
            return status;
        } catch (const machine::PowerOff& off) {
            if (off.saveScript) {
                if (const auto saved = app::saveRecoveryFile(program)) {
                    diagnostics << "scriptroller: the script was saved as " << program.startDirectory << *saved
                                << '\n';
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
