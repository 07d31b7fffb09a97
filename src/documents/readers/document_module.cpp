// The module's entry: its header and the table of the readers.
#include "documents/readers/readers.h"
#include "host/common/run_time_module.h"

namespace {

const host::ModuleHeader header{host::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof(documents::DocumentReaders),
                                &documents::readerTable()};

}  // namespace

extern "C" const host::ModuleHeader* scriptrollerModule() { return &header; }
