#pragma once

#include <iosfwd>

#include "host/common/host_options.h"
#include "host/common/run_context.h"

namespace host::headless {

// --headless --serve without a tape: the program on the real clock with no
// screen of its own, read and driven through the server; gives the exit status.
int runScreenless(const HostOptions& options, const RunContext& context, std::ostream& diagnostics);

}  // namespace host::headless
