/*
 * Writes each word to the log and flushes it at once; with no file open, record does nothing.
 */
#include "host/common/key_log.h"

#include "host/common/key_log_format.h"

namespace host {

KeyLog::KeyLog(const std::string& path) {
    if (!path.empty()) file_.reset(std::fopen(path.c_str(), "w"));
}

void KeyLog::record(std::uint16_t word, bool kept) {
    if (!file_) return;
    std::fputs(keyLogLine(word, kept).c_str(), file_.get());
    std::fflush(file_.get());
}

}  // namespace host
