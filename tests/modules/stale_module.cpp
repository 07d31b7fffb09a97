// A module left over from another version of the program.
#include "platform/run_time_module.h"
#include "modules/test_module.h"

namespace {

int answer() { return 41; }

const test::TestModule table{&answer};
const platform::ModuleHeader header{platform::moduleInterfaceVersion, "0.0.0-other", sizeof table, &table};

}  // namespace

extern "C" const platform::ModuleHeader* scriptrollerModule() { return &header; }
