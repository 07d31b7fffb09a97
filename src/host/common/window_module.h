#pragma once

#include <string>

#include "host/common/host_options.h"
#include "host/common/run_context.h"

// What the program asks of the window module ("window"), opened at run
// time only when the window is chosen. This header names no SDL type.
namespace host::sdl {

struct WindowOutcome {
    bool opened = false;  // whether a window came up; when not, nothing ran
    int status = 0;       // the run's exit status, once the window opened
    std::string whyNot;   // when no window came up: why, naming the display
};

struct WindowModule {
    // Opens the window and runs the program in it.
    WindowOutcome (*runWindow)(const HostOptions& options, const RunContext& context);
};

inline constexpr const char* windowModuleName = "window";

}  // namespace host::sdl
