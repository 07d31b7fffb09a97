#pragma once

#include <optional>
#include <string>

#include "documents/document_readers.h"

namespace program {

// What the file dialogs keep from one dialog to the next.
struct FilesState {
    std::string rememberedDirectory;  // where the next dialog starts, e.g. C:\SCRIPTS
    // The next load dialog opens a file at once, as if its name had been
    // typed: the file named at start or dropped on the window. fileToOpen
    // is its DOS path; none when no drive holds it (it cannot be read).
    bool openPending = false;
    std::optional<std::string> fileToOpen;
    // How this build reads documents (the host sets it); none: they are refused.
    documents::ReaderOpener openDocuments = nullptr;
};

}  // namespace program
