#include "host/headless/run_headless.h"

#include <ostream>
#include <sstream>

#include "host/remote/run_program.h"
#include "host/headless/headless_frontend.h"

namespace host::headless {

int runHeadless(const HostOptions& options, const std::string& tapeText, std::ostream& diagnostics) {
    std::vector<std::string> lines;
    std::istringstream tape(tapeText);
    for (std::string line; std::getline(tape, line);) lines.push_back(line);
    HeadlessFrontend frontend(std::move(lines), options.machine.workingDirectory, diagnostics);
    return runProgramOn(frontend, options, diagnostics);
}

}  // namespace host::headless
