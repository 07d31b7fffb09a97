#pragma once

#include <iosfwd>

#include "host/common/host_options.h"

namespace machine {
class Frontend;
class Machine;
}

namespace host {

// Builds the machine and the program for a host's frontend and runs the
// program to its end. A PowerOff from the host ends the run with its status;
// one that asks for it saves the script to a recovery file first. A fatal
// report the program leaves on its screen is written to diagnostics too.
int runProgramOn(machine::Frontend& frontend, const HostOptions& options, std::ostream& diagnostics);

}  // namespace host
