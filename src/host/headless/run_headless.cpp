/*
 * Splits the tape text into lines, builds the headless frontend from them and runs the program on
 * it for the exit status.
 */
#include "host/headless/run_headless.h"

#include <ostream>

#include "host/remote/run_program.h"
#include "host/headless/headless_frontend.h"

namespace host::headless {

int runHeadless(const HostOptions& options, const std::string& tapeText, std::ostream& diagnostics) {
    HeadlessFrontend frontend(TapePlayer::splitLines(tapeText), options.machine.workingDirectory, diagnostics);
    return runProgramOn(frontend, options, diagnostics);
}

}  // namespace host::headless
