#include "documents/readers/readers.h"
#include "host/common/run_time_module.h"

namespace documents {

namespace {

const DocumentReaders table{&readZipDocument, &readPdf, &readHtml, &readMarkdown};

}  // namespace

const DocumentReaders& readerTable() { return table; }

const DocumentReaders* linkedDocumentReaders(std::string&) { return &table; }

}  // namespace documents

namespace {

const host::ModuleHeader header{host::moduleInterfaceVersion, SCRIPTROLLER_VERSION, sizeof(documents::DocumentReaders),
                                &documents::readerTable()};

}  // namespace

extern "C" const host::ModuleHeader* scriptrollerModule() { return &header; }
