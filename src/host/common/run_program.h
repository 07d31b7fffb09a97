#pragma once

#include <functional>
#include <iosfwd>

#include "host/common/host_options.h"

namespace machine {
class Frontend;
class Machine;
}

namespace host {

// Builds the machine and the program for a host's frontend and runs the
// program to its end. A PowerOff from the host ends the run with its status;
// one that asks for it saves the script to a recovery file first. atEnd, when
// given, sees the machine once more after the program has ended by itself,
// so that a host can keep what the program left on the screen.
int runProgramOn(machine::Frontend& frontend, const HostOptions& options, std::ostream& diagnostics,
                 const std::function<void(const machine::Machine&)>& atEnd = {});

}  // namespace host
