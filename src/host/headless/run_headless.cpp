#include "host/headless/run_headless.h"

#include <ostream>

#include "host/common/run_program.h"
#include "host/headless/headless_frontend.h"

namespace host::headless {

int runHeadless(const HostOptions& options, const RunContext& context, std::ostream& diagnostics) {
    HeadlessFrontend frontend(context, options.machine.workingDirectory, diagnostics);
    return runProgramOn(frontend, options, context, diagnostics);
}

}  // namespace host::headless
