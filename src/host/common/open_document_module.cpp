#include "host/common/open_document_module.h"

#include "host/common/run_time_module.h"

namespace host {

const documents::DocumentReaders* openDocumentModule(std::string& why) {
    return openModule<documents::DocumentReaders>(documents::documentModuleName, why);
}

}  // namespace host
