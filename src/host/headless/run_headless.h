#pragma once

#include <iosfwd>
#include <string>

#include "host/common/host_options.h"

namespace host::headless {

// Runs the program headless, driven by the tape's lines; gives the exit status.
int runHeadless(const HostOptions& options, const std::string& tapeText, std::ostream& diagnostics);

}  // namespace host::headless
