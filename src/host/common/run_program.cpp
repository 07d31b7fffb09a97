#include "host/common/run_program.h"
#include "host/common/recovery_folders.h"

#include <ostream>

#include "app/flow.h"
#include "app/program.h"
#include "app/recovery_save.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host {

int runProgramOn(machine::Frontend& frontend, const HostOptions& options, std::ostream& diagnostics,
                 const std::function<void(const machine::Machine&)>& atEnd) {
    try {
        machine::Machine machine(options.machine, frontend);
        app::Program program(machine, options.commandTail);
        program.recoveryFolders = recoveryFolders();
        try {
            const int status = app::runProgram(program);
            if (atEnd) atEnd(machine);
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
