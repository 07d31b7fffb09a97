#pragma once

#include <deque>
#include <optional>

#include "host/common/tape_player.h"

#include <cstdint>
#include <string>

#include "host/common/host_frontend.h"
#include "host/common/host_options.h"
#include "host/common/real_time_clock.h"
#include "host/terminal/cell_image.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/key_log.h"
#include "host/terminal/mouse_latch.h"
#include "host/terminal/terminal_session.h"
#include "machine/frontend.h"

namespace host::terminal {

// Shows the machine in a terminal and reads the person's keys and mouse
// buttons from it. All its work happens inside the machine's waits and
// polls: it presents changed frames (at most frameRateHz a second), decodes
// input into the keyboard buffer and blocks in poll(2) while the program has
// nothing to do but wait for a key.
class TerminalFrontend : public HostFrontend {
public:
    TerminalFrontend(TerminalSession& session, const HostOptions& options);
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    std::int64_t nowNs() override { return clock_.nowNs(); }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    void bell(machine::Machine& machine) override;
    std::int64_t timelineSlackNs() const override { return 4'000'000; }
    TapePlayer* tapePlayer() override { return tape_ ? &*tape_ : nullptr; }
    // Ends a poll(2) that waits for input, from any thread.
    void wakeFromAnyThread() override;

    // Frames written and frames the machine changed, for the benchmarks.
    std::int64_t framesWritten() const { return framesWritten_; }

    static constexpr int frameRateHz = 30;
    static constexpr std::int64_t frameIntervalNs = 1'000'000'000LL / frameRateHz;
    // How long a lone Esc waits for the rest of a sequence.
    static constexpr std::int64_t escTimeoutNs = 30'000'000;
    // How long a poll may block when the program does nothing but poll.
    static constexpr std::int64_t idleBlockNs = 50'000'000;

private:
    std::optional<TapePlayer> tape_;  // a tape given with --tape plays the person here too
    // Reads input, presents frames and checks for signals until untilNs, or
    // until the first input event when stopOnInput.
    void pump(machine::Machine& machine, std::int64_t untilNs, bool stopOnInput);
    // Reads what the terminal has sent; true when any event came.
    bool readInput(machine::Machine& machine, std::int64_t nowNs);
    bool decodePending(machine::Machine& machine, std::int64_t nowNs);
    void presentIfDue(machine::Machine& machine, std::int64_t nowNs);
    void endOnSignal();

    TerminalSession& session_;
    int wakeFd_;  // an eventfd that wakeFromAnyThread writes
    HostOptions options_;
    RealTimeClock clock_;
    KeyLog keyLog_;
    MouseLatch mouse_;
    std::string pending_;  // input bytes not yet decoded
    // Pasted text arrives all at once; it is typed into the keyboard buffer
    // one key each time the program asks for a key and finds none, so that
    // a paste neither overflows the 15-key buffer nor loses the keys behind
    // an Enter that flushes it.
    bool pasting_ = false;
    bool pastedReturn_ = false;  // the last pasted byte was CR: an LF after it is the same line end
    std::deque<std::uint16_t> pasted_;
    std::int64_t pendingSinceNs_ = 0;

    CellImage shown_;
    TerminalCursor shownCursor_;
    std::uint64_t shownGeneration_ = 0;
    bool shownValid_ = false;
    std::int64_t nextFrameNs_ = 0;
    bool framePending_ = false;
    std::string frame_;
    std::int64_t framesWritten_ = 0;

    int idlePolls_ = 0;   // idle key polls since the last wait
    int mousePolls_ = 0;  // mouse polls since the last key poll or wait
};

}  // namespace host::terminal
