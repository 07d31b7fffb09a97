#include "host/terminal/key_log.h"

#include <cstdlib>

namespace host::terminal {

KeyLog KeyLog::fromEnvironment() {
    KeyLog log;
    if (const char* path = std::getenv("SCRIPTROLLER_KEYLOG"); path && *path) log.file_.reset(std::fopen(path, "w"));
    return log;
}

void KeyLog::record(std::uint16_t word) {
    if (!file_) return;
    std::fprintf(file_.get(), "%04x\n", word);
    std::fflush(file_.get());
}

}  // namespace host::terminal
