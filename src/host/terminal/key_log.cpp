/*
 * Logs key words to a file when an environment variable gives a path, and otherwise does nothing.
 */
#include "host/terminal/key_log.h"

#include <cstdlib>

#include "host/common/key_log_format.h"

namespace host::terminal {

KeyLog KeyLog::fromEnvironment() {
    KeyLog log;
    if (const char* path = std::getenv(keyLogVariable); path && *path) log.file_.reset(std::fopen(path, "w"));
    return log;
}

void KeyLog::record(std::uint16_t word, bool kept) {
    if (!file_) return;
    std::fputs(keyLogLine(word, kept).c_str(), file_.get());
    // Flushed each time, so lines survive a crash.
    std::fflush(file_.get());
}

}  // namespace host::terminal
