#pragma once

#include "host/common/host_options.h"
#include "host/common/window_module.h"

// The window as the program reaches it: a module opened at run time.
namespace host {

// Whether this build has a window at all.
bool windowBuilt();
// Whether the environment names a display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER).
bool displayNamed();
// Opens the window module and runs the program in a window. When the module
// cannot be opened or no window comes up, nothing runs and the outcome says why.
sdl::WindowOutcome runInWindow(const HostOptions& options, const RunContext& context);

}  // namespace host
