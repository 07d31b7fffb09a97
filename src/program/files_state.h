#pragma once

#include <string>

namespace program {

// What the file dialogs keep from one dialog to the next.
struct FilesState {
    std::string rememberedDirectory;  // where the next dialog starts, e.g. C:\SCRIPTS
};

}  // namespace program
