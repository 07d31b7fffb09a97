// The module's entry: its header and the table of the readers.
#include "documents/readers/readers.h"
#include "platform/run_time_module.h"

namespace {

const platform::ModuleHeader header{platform::moduleInterfaceVersion, SCRIPTROLLER_VERSION,
                                    sizeof(documents::DocumentReaders), &documents::readerTable()};

}  // namespace

extern "C" const platform::ModuleHeader* scriptrollerModule() { return &header; }
