#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/terminal/terminal_session.h"

namespace host::terminal {

// Frames to the terminal at its own pace: a frame is written without
// waiting; what the terminal has not taken yet is kept and goes on as it
// reads, and no new frame is made meanwhile, so that a terminal that reads
// slowly (over a slow connection) gets the newest frame next rather than
// every frame in turn, and the program's time never waits for it.
class FrameOutput {
public:
    explicit FrameOutput(TerminalSession& session) : session_(session) {}

    // Nothing of what was written is still on its way: none kept here, and
    // none in the line's own output queue.
    bool ready() const { return kept_.empty() && session_.queuedOutput() == 0; }
    bool keeping() const { return !kept_.empty(); }

    // Writes the bytes as far as the terminal takes them now, keeping the
    // rest (after anything kept before).
    void write(std::string_view bytes);
    // Writes on what is kept, as far as the terminal takes it.
    void flush();
    // Writes what is kept, waiting for the terminal (the run ends).
    void drain();

    // A frame was due while the last was still on its way.
    void heldBack() { ++heldBack_; }
    std::int64_t framesHeldBack() const { return heldBack_; }
    std::size_t mostKept() const { return mostKept_; }

private:
    TerminalSession& session_;
    std::string kept_;
    std::int64_t heldBack_ = 0;
    std::size_t mostKept_ = 0;
};

}  // namespace host::terminal
