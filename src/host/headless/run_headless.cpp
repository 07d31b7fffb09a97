#include "host/headless/run_headless.h"

#include <ostream>
#include <sstream>

#include "app/flow.h"
#include "app/program.h"
#include "host/headless/headless_frontend.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host::headless {

int runHeadless(const HostOptions& options, const std::string& tapeText, std::ostream& diagnostics) {
    std::vector<std::string> lines;
    std::istringstream tape(tapeText);
    for (std::string line; std::getline(tape, line);) lines.push_back(line);
    HeadlessFrontend frontend(std::move(lines), options.machine.workingDirectory, diagnostics);
    try {
        machine::Machine machine(options.machine, frontend);
        app::Program program(machine, options.commandTail);
        return app::runProgram(program);
    } catch (const machine::PowerOff& off) {
        if (!off.message.empty()) diagnostics << off.message << '\n';
        return off.status;
    }
}

}  // namespace host::headless
