/*
 * Exports one C-linkage function returning a static header, which carries versions and points to
 * the table holding runWindow.
 */
#include "host/common/window_module.h"

#include "platform/run_time_module.h"
#include "host/sdl/run_window.h"

namespace {

const host::sdl::WindowModule table{&host::sdl::runWindow};
const platform::ModuleHeader header{platform::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof table, &table};

}  // namespace

extern "C" const platform::ModuleHeader* scriptrollerModule() { return &header; }
