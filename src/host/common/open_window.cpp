/*
 * Checks for window support and a named display, and hands the run to the window module or returns
 * an outcome with the reason.
 */
#include "host/common/open_window.h"

#include <cstdlib>

#include "platform/run_time_module.h"

namespace host {

bool windowBuilt() {
#ifdef SCRIPTROLLER_HAVE_WINDOW
    return true;
#else
    return false;
#endif
}

bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // A variable set to an empty string counts as unset.
        if (const char* value = std::getenv(name); value && *value) return true;
    }
    return false;
}

sdl::WindowOutcome runInWindow(const HostOptions& options, const RunContext& context) {
    // Status 2 means built without a window, 1 a module that did not load.
    if (!windowBuilt()) return {false, 2, "this build has no window (SDL2 was not found)"};
    std::string why;
    const auto* module = platform::openModule<sdl::WindowModule>(sdl::windowModuleName, why);
    if (!module) return {false, 1, "cannot open a window: the window module did not load: " + why};
    return module->runWindow(options, context);
}

}  // namespace host
