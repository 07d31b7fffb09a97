#pragma once

#include "host/common/host_options.h"

namespace host::sdl {

// Whether a display can be reached for a window.
bool displayAvailable();
// Runs the program in an SDL window; gives the exit status.
int runWindow(const HostOptions& options);

}  // namespace host::sdl
