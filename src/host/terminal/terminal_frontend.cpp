#include "host/terminal/terminal_frontend.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "host/common/termination_signals.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/screen_image.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"

namespace host::terminal {

namespace {

// A blocking wait never lasts longer than this, so that nothing is missed
// for long even if a signal slips in just before the wait begins.
constexpr std::int64_t longestWaitNs = 100'000'000;

}  // namespace

TerminalFrontend::TerminalFrontend(TerminalSession& session, const HostOptions& options)
    : session_(session), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), options_(options),
      keyLog_(KeyLog::fromEnvironment()) {
    if (options.tapeText) tape_.emplace(TapePlayer::splitLines(*options.tapeText), options.machine.workingDirectory);
}

TerminalFrontend::~TerminalFrontend() { ::close(wakeFd_); }

void TerminalFrontend::wakeFromAnyThread() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void TerminalFrontend::sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    idlePolls_ = 0;
    mousePolls_ = 0;
    pump(machine, deadlineNs, false);
}

void TerminalFrontend::keyPoll(machine::Machine& machine, bool idle) {
    mousePolls_ = 0;
    idlePolls_ = idle ? idlePolls_ + 1 : 0;
    // The first idle poll after a wait may be the display's one poll per
    // band: only a program that polls again without waiting is waiting for
    // a person, and may be kept waiting a little.
    if (idle && tape_) tape_->atIdlePoll(machine, nowNs());
    if (idle && !pasted_.empty() && machine.keyboard().empty()) {
        keyLog_.record(pasted_.front());
        machine.pushKey(pasted_.front());
        pasted_.pop_front();
    }
    const bool keyWaiting = !machine.keyboard().empty() || !pasted_.empty();
    const std::int64_t now = nowNs();
    pump(machine, idlePolls_ >= 2 && !keyWaiting ? now + idleBlockNs : now, true);
}

void TerminalFrontend::mousePoll(machine::Machine& machine) {
    ++mousePolls_;
    const std::int64_t now = nowNs();
    // A loop that reads only the buttons waits for their release.
    pump(machine, mousePolls_ > 2 ? now + idleBlockNs : now, true);
    const MouseLatch::Buttons buttons = mouse_.read();
    machine.setMouseButtons(buttons.left, buttons.right);
}

void TerminalFrontend::bell(machine::Machine&) { session_.write("\a"); }

void TerminalFrontend::endOnSignal() {
    if (pendingTerminationSignal() == 0) return;
    session_.restore();  // before the recovery file's message is printed
    throwIfTerminationRequested();
}

void TerminalFrontend::pump(machine::Machine& machine, std::int64_t untilNs, bool stopOnInput) {
    for (;;) {
        endOnSignal();
        std::int64_t now = nowNs();
        const bool gotInput = readInput(machine, now);
        presentIfDue(machine, now);
        if (gotInput && stopOnInput) return;
        now = nowNs();
        if (now >= untilNs) return;
        std::int64_t wakeNs = std::min(untilNs, now + longestWaitNs);
        if (framePending_) wakeNs = std::min(wakeNs, nextFrameNs_);
        if (!pending_.empty()) wakeNs = std::min(wakeNs, pendingSinceNs_ + escTimeoutNs);
        const std::int64_t waitNs = std::max<std::int64_t>(wakeNs - now, 0);
        pollfd fds[2] = {{session_.inputFd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const pollfd& input = fds[0];
        const timespec timeout{static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
        const int ready = ::ppoll(fds, 2, &timeout, nullptr);
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof count);
            if (stopOnInput) return;
        }
        if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (input.revents & POLLIN) == 0) {
            // The terminal has gone (the connection dropped): keep the script.
            session_.restore();
            throw machine::PowerOff{129, "scriptroller: the terminal has gone", true};
        }
    }
}

bool TerminalFrontend::readInput(machine::Machine& machine, std::int64_t nowNs) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(session_.inputFd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending_.append(buffer, static_cast<std::size_t>(n));
        pendingSinceNs_ = nowNs;
        if (static_cast<std::size_t>(n) < sizeof buffer) break;
    }
    return decodePending(machine, nowNs);
}

bool TerminalFrontend::decodePending(machine::Machine& machine, std::int64_t nowNs) {
    bool anyEvent = false;
    std::size_t used = 0;
    while (used < pending_.size()) {
        const std::string_view rest = std::string_view(pending_).substr(used);
        DecodeResult result = decodeInput(rest, true);
        if (result.status == DecodeStatus::NeedMore) {
            if (nowNs - pendingSinceNs_ < escTimeoutNs) break;
            result = decodeInput(rest, false);
        }
        used += std::max<std::size_t>(result.length, 1);
        if (result.status != DecodeStatus::Accepted) continue;
        const InputEvent& event = result.event;
        if (event.kind == InputEvent::Kind::PasteStart || event.kind == InputEvent::Kind::PasteEnd) {
            pasting_ = event.kind == InputEvent::Kind::PasteStart;
            pastedReturn_ = false;
        } else if (event.kind == InputEvent::Kind::Key && pasting_) {
            const bool lineFeed = rest.front() == '\n';
            if (!(lineFeed && pastedReturn_)) pasted_.push_back(event.keyWord);
            pastedReturn_ = rest.front() == '\r';
        } else if (event.kind == InputEvent::Kind::Key) {
            keyLog_.record(event.keyWord);
            machine.pushKey(event.keyWord);  // a full buffer loses the key, as on the PC
            anyEvent = true;
        } else if (event.kind != InputEvent::Kind::None) {
            mouse_.apply(event);
            anyEvent = true;
        }
    }
    pending_.erase(0, used);
    return anyEvent;
}

void TerminalFrontend::presentIfDue(machine::Machine& machine, std::int64_t nowNs) {
    if (session_.takeResize()) shownValid_ = false;
    const std::uint64_t generation = machine.memory().videoGeneration();
    TerminalCursor cursor = screenCursor(machine);
    if (shownValid_ && generation == shownGeneration_ && cursor == shownCursor_) {
        framePending_ = false;
        return;
    }
    if (nowNs < nextFrameNs_) {
        framePending_ = true;
        return;
    }
    framePending_ = false;
    nextFrameNs_ = nowNs + frameIntervalNs;

    const TerminalSize size = session_.size();
    CellImage next;
    if (size.columns < minimumColumns || size.rows < minimumRows) {
        next = sizeNotice(size.columns, size.rows);
        cursor = {};
    } else if (machine::currentScreen(machine).kind == machine::ScreenKind::Text) {
        next = textScreenImage(machine, size.columns, size.rows);
    } else {
        next = brailleImage(framebufferBitmap(machine), size.columns, size.rows, options_.mirror, options_.flip);
    }
    frame_.clear();
    appendFrame(frame_, shownValid_ ? shown_ : CellImage{}, shownCursor_, next, cursor);
    if (!frame_.empty()) {
        session_.write(frame_);  // one write a frame
        ++framesWritten_;
    }
    shown_ = std::move(next);
    shownCursor_ = cursor;
    shownGeneration_ = generation;
    shownValid_ = true;
}

}  // namespace host::terminal
