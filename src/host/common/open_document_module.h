#pragma once

#include <string>

#include "documents/document_readers.h"

// The document readers as the program reaches them: a module opened at run
// time, the first time a document is read.
namespace host {

const documents::DocumentReaders* openDocumentModule(std::string& why);

}  // namespace host
