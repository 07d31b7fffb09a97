#pragma once

#include <iosfwd>

#include "host/common/host_options.h"

namespace host::remote {

// --headless --serve without a tape: the program on the real clock with no
// screen of its own, read and driven through the server; gives the exit status.
int runScreenless(const HostOptions& options, std::ostream& diagnostics);

}  // namespace host::remote
