#include "host/headless/run_headless.h"

#include <ostream>

#include "host/common/run_program.h"
#include "host/headless/headless_frontend.h"

namespace host::headless {

int runHeadless(const HostOptions& options, const RunContext& context, std::ostream& diagnostics) {
    // No tape is an empty one: the run ends at the first idle poll.
    RunContext played = context;
    if (!played.tapeText) played.tapeText.emplace();
    HeadlessFrontend frontend(played, options.machine.workingDirectory, diagnostics);
    return runProgramOn(frontend, options, context, diagnostics);
}

}  // namespace host::headless
