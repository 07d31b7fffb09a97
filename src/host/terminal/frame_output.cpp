/*
 * Sends frames through the session without waiting and keeps the unsent tail, which goes out
 * before newer bytes.
 */
#include "host/terminal/frame_output.h"

#include <algorithm>

namespace host::terminal {

void FrameOutput::write(std::string_view bytes) {
    if (!kept_.empty()) {
        // New bytes must queue behind the tail, or they would land inside a half-sent frame.
        kept_.append(bytes);
        flush();
        return;
    }
    const std::size_t written = session_.writeWithoutWaiting(bytes);
    if (written < bytes.size()) kept_.assign(bytes.substr(written));
    mostKept_ = std::max(mostKept_, kept_.size());
}

void FrameOutput::flush() {
    if (kept_.empty()) return;
    kept_.erase(0, session_.writeWithoutWaiting(kept_));
    mostKept_ = std::max(mostKept_, kept_.size());
}

void FrameOutput::drain() {
    if (kept_.empty()) return;
    session_.write(kept_);
    kept_.clear();
}

}  // namespace host::terminal
