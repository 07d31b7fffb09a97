#include "host/common/run_program.h"

#include <ostream>

#include "app/flow.h"
#include "app/program.h"
#include "app/recovery_save.h"
#include "host/common/recovery_folders.h"
#include "host/common/screen_capture.h"
#include "host/common/voice_setup.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host {

int runProgramOn(machine::Frontend& frontend, const HostOptions& options, std::ostream& diagnostics) {
    // Before the machine, so that a recording starts with it.
    voice::VoiceEngine voice = openRequestedVoice(options, diagnostics);
    try {
        machine::Machine machine(options.machine, frontend);
        app::Program program(machine, options.commandTail);
        program.recoveryFolders = recoveryFolders();
        fitVoice(voice, options, machine, program);
        try {
            const int status = app::runProgram(program);
            // A fatal report is left on the program's screen, which a window
            // closes at once and a tape never shows: a person reads it here.
            if (status != 0) diagnostics << textLeftOnScreen(machine) << std::flush;
            return status;
        } catch (const machine::PowerOff& off) {
            if (off.saveScript) {
                if (const auto outcome = app::saveRecoveryFile(program)) {
                    if (outcome->savedAs) diagnostics << "scriptroller: the script was saved as " << *outcome->savedAs << '\n';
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
