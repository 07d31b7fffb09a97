#pragma once

#include <iosfwd>

#include "host/common/host_options.h"
#include "host/common/run_context.h"

namespace host::headless {

// Runs the program headless, driven by the context's tape (none: an empty
// one); gives the exit status.
int runHeadless(const HostOptions& options, const RunContext& context, std::ostream& diagnostics);

}  // namespace host::headless
