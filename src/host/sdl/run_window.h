#pragma once

#include "host/common/host_options.h"
#include "host/common/window_module.h"

namespace host::sdl {

// Opens an SDL window on the display the environment names and runs the
// program in it. When no window can come up, nothing runs and the outcome
// says why.
WindowOutcome runWindow(const HostOptions& options, const RunContext& context);

}  // namespace host::sdl
