/*
 * Binds the document readers' type and module name to the platform's run-time module loader.
 */
#include "host/common/open_document_module.h"

#include "platform/run_time_module.h"

namespace host {

const documents::DocumentReaders* openDocumentModule(std::string& why) {
    return platform::openModule<documents::DocumentReaders>(documents::documentModuleName, why);
}

}  // namespace host
