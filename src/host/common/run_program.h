#pragma once

#include <iosfwd>

#include "host/common/host_options.h"
#include "host/common/run_context.h"

namespace host {

class HostFrontend;

// Builds the machine and the program for a host's frontend and runs the
// program to its end, with the context's observers watching and its key
// sources feeding the frontend's key queue. A PowerOff from the host ends
// the run with its status; one that asks for it saves the script to a
// recovery file first. A fatal report the program leaves on its screen is
// written to diagnostics too.
int runProgramOn(HostFrontend& frontend, const HostOptions& options, const RunContext& context,
                 std::ostream& diagnostics);

}  // namespace host
