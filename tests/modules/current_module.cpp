// A module built as the program's modules are.
#include "host/common/run_time_module.h"
#include "modules/test_module.h"

namespace {

int answer() { return 42; }

const test::TestModule table{&answer};
const host::ModuleHeader header{host::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof table, &table};

}  // namespace

extern "C" const host::ModuleHeader* scriptrollerModule() { return &header; }
