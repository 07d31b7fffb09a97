#include "host/terminal/terminal_frontend.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <poll.h>
#include <unistd.h>

#include "host/common/termination_signals.h"
#include "host/common/wake_pipe.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/screen_image.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"

namespace host::terminal {

namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

}  // namespace

TerminalFrontend::TerminalFrontend(TerminalSession& session, const HostOptions& options)
    : session_(session), options_(options), keyLog_(KeyLog::fromEnvironment()) {
    if (options.tapeText) tape_.emplace(TapePlayer::splitLines(*options.tapeText), options.machine.workingDirectory);
    wakeFd();
}

void TerminalFrontend::sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    pump(machine, Pump::Wait, deadlineNs);
    pacer_.looked(nowNs());
}

void TerminalFrontend::keyPoll(machine::Machine& machine, bool idle) {
    if (idle && tape_) tape_->atIdlePoll(machine, nowNs());
    if (idle && !pasted_.empty() && machine.keyboard().empty()) {
        keyLog_.record(pasted_.front(), machine.pushKey(pasted_.front()));
        pasted_.pop_front();
    }
    const bool waiting = idle && machine.keyboard().empty();
    act(machine, pacer_.keyPoll(machine.workDone(), waiting, [this] { return nowNs(); }));
}

void TerminalFrontend::mousePoll(machine::Machine& machine) {
    act(machine, pacer_.mousePoll(machine.workDone(), [this] { return nowNs(); }));
    const MouseLatch::Buttons buttons = mouse_.read();
    machine.setMouseButtons(buttons.left, buttons.right);
}

void TerminalFrontend::act(machine::Machine& machine, PollPacer::Action action) {
    switch (action) {
    case PollPacer::Action::Rest: {
        // The tape's next line applies at an idle poll once its wait is over.
        const std::int64_t tapeDue = tape_ ? tape_->waitEndNs() : never;
        pump(machine, Pump::Rest, tapeDue > nowNs() ? tapeDue : never);
        break;
    }
    case PollPacer::Action::Look: pump(machine, Pump::Look, 0); break;
    case PollPacer::Action::Pass: endOnSignal(); break;
    }
}

void TerminalFrontend::bell(machine::Machine&) { session_.write("\a"); }

void TerminalFrontend::endOnSignal() {
    if (pendingTerminationSignal() == 0) return;
    session_.restore();  // before the recovery file's message is printed
    throwIfTerminationRequested();
}

void TerminalFrontend::pump(machine::Machine& machine, Pump how, std::int64_t untilNs) {
    for (;;) {
        endOnSignal();
        std::int64_t now = nowNs();
        const bool gotInput = readInput(machine, now);
        presentIfDue(machine, now, how == Pump::Rest);
        if (how == Pump::Look || (gotInput && how == Pump::Rest)) return;
        now = nowNs();
        if (now >= untilNs) return;
        std::int64_t wakeNs = untilNs;
        if (framePending_) wakeNs = std::min(wakeNs, nextFrameNs_);
        if (!pending_.empty()) wakeNs = std::min(wakeNs, pendingSinceNs_ + escTimeoutNs);
        // A wake from another thread (keys from the network) ends a rest:
        // the program polls again and finds them.
        if (waitForInput(wakeNs) && how == Pump::Rest) return;
    }
}

bool TerminalFrontend::waitForInput(std::int64_t untilNs) {
    pollfd fds[2] = {{session_.inputFd(), POLLIN, 0}, {wakeFd(), POLLIN, 0}};
    timespec timeout{};
    const timespec* limit = nullptr;  // none: until input, a signal or a resize
    if (untilNs != never) {
        const std::int64_t waitNs = std::max<std::int64_t>(untilNs - nowNs(), 0);
        timeout = {static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
        limit = &timeout;
    }
    const int ready = ::ppoll(fds, fds[1].fd >= 0 ? 2 : 1, limit, nullptr);
    if (ready <= 0) return false;
    const bool woken = (fds[1].revents & POLLIN) != 0;
    if (woken) drainWakes();
    // The terminal has gone (the connection dropped): keep the script. A
    // hung-up terminal also reads as ready, with nothing to read, for ever;
    // no signal need come when it was not the controlling one.
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        ignoreFurtherHangUps();
        session_.restore();
        throw machine::PowerOff{129, "scriptroller: the terminal has gone", true};
    }
    return woken;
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
            anyEvent = true;  // typed at the next idle poll
        } else if (event.kind == InputEvent::Kind::Key) {
            // A full buffer loses the key, as on the PC.
            keyLog_.record(event.keyWord, machine.pushKey(event.keyWord));
            anyEvent = true;
        } else if (event.kind != InputEvent::Kind::None) {
            mouse_.apply(event);
            // The report's cell, mapped back through where the screen stands.
            const TerminalSize size = session_.size();
            const PointerPoint point =
                pointerPoint(machine, size.columns, size.rows, event.row, event.column, options_.mirror, options_.flip);
            machine.setMousePointer(static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y));
            anyEvent = true;
        }
    }
    pending_.erase(0, used);
    return anyEvent;
}

void TerminalFrontend::presentIfDue(machine::Machine& machine, std::int64_t nowNs, bool atRest) {
    if (session_.takeResize()) shownValid_ = false;
    const std::uint64_t generation = machine.memory().videoGeneration();
    const TerminalSize size = session_.size();
    TerminalCursor cursor = screenCursor(machine, textPlacement(size.columns, size.rows));
    if (shownValid_ && generation == shownGeneration_ && cursor == shownCursor_) {
        framePending_ = false;
        return;
    }
    if (nowNs < nextFrameNs_ && !atRest) {
        framePending_ = true;
        return;
    }
    framePending_ = false;
    nextFrameNs_ = nowNs + frameIntervalNs;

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
