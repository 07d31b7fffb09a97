#include "host/common/window_module.h"

#include "host/common/run_time_module.h"
#include "host/sdl/run_window.h"

namespace {

const host::sdl::WindowModule table{&host::sdl::runWindow};
const host::ModuleHeader header{host::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof table, &table};

}  // namespace

extern "C" const host::ModuleHeader* scriptrollerModule() { return &header; }
