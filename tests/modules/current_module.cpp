// A module built as the program's modules are.
#include "platform/run_time_module.h"
#include "modules/test_module.h"

namespace {

int answer() { return 42; }

const test::TestModule table{&answer};
const platform::ModuleHeader header{platform::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof table, &table};

}  // namespace

extern "C" const platform::ModuleHeader* scriptrollerModule() { return &header; }
