/*
 * Runs the program with no screen of its own: signal handlers go in first, then runProgramOn
 * drives it through a ScreenlessFrontend.
 */
#include "host/remote/run_screenless.h"

#include "host/remote/run_program.h"
#include "platform/termination_signals.h"
#include "host/remote/screenless_frontend.h"

namespace host::remote {

int runScreenless(const HostOptions& options, std::ostream& diagnostics) {
    platform::installTerminationSignalHandlers();
    ScreenlessFrontend frontend(diagnostics);
    return runProgramOn(frontend, options, diagnostics);
}

}  // namespace host::remote
