#pragma once

#include "host/common/host_options.h"
#include "host/common/run_context.h"

namespace host::terminal {

// Whether standard input and output are a terminal the program can use.
bool terminalAvailable();
// Runs the program in this terminal; gives the exit status.
int runTerminal(const HostOptions& options, const RunContext& context);

}  // namespace host::terminal
