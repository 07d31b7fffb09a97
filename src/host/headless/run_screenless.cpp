/*
 * Installs the termination signal handlers before the screenless frontend exists, then runs the
 * program on it, so its waits can notice a signal.
 */
#include "host/headless/run_screenless.h"

#include "host/common/run_program.h"
#include "host/headless/screenless_frontend.h"
#include "platform/termination_signals.h"

namespace host::headless {

int runScreenless(const HostOptions& options, const RunContext& context, std::ostream& diagnostics) {
    platform::installTerminationSignalHandlers();
    ScreenlessFrontend frontend(options, context, diagnostics);
    return runProgramOn(frontend, options, context, diagnostics);
}

}  // namespace host::headless
