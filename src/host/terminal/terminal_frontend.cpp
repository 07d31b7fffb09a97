#include "host/terminal/terminal_frontend.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <poll.h>
#include <unistd.h>

#include "host/common/character_keys.h"
#include "host/common/glide.h"
#include "platform/termination_signals.h"
#include "platform/wake_pipe.h"
#include "host/terminal/key_decoder.h"
#include "host/common/screen_capture.h"
#include "host/terminal/marker_overlay.h"
#include "host/terminal/screen_image.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"

namespace host::terminal {

namespace {

// Stands for no deadline. As the largest value it loses every std::min against a real time, and
// waitForInput turns it into a wait without limit.
constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

}  // namespace

TerminalFrontend::TerminalFrontend(TerminalSession& session, const HostOptions& options, const RunContext& context)
    : RealClockFrontend(options, context, options.files.terminalStats), session_(session), options_(options),
      output_(session), detection_(options.terminalGraphics) {
    // Asked once; the answers are read off the input as they come.
    if (const std::string questions = detection_.ask(nowNs()); !questions.empty()) session_.write(questions);
}

void TerminalFrontend::writeStats(std::ostream& out) const {
    const double graphicsSeconds = counts_.firstGraphicsNs < 0
                                       ? 0.0
                                       : static_cast<double>(counts_.lastGraphicsNs - counts_.firstGraphicsNs) * 1e-9;
    out << "seconds " << static_cast<double>(clock().nowNs()) * 1e-9 << "\nbytes " << counts_.bytes << "\nframes "
        << counts_.frames << "\ngraphics_seconds " << graphicsSeconds << "\ngraphics_bytes " << counts_.graphicsBytes
        << "\ngraphics_frames " << counts_.graphicsFrames << "\ngraphics_kind " << static_cast<int>(shownChoice_.kind)
        << "\ngraphics_steps " << counts_.lastGraphicsSteps - counts_.firstGraphicsSteps << "\nframes_held_back "
        << output_.framesHeldBack() << "\nmost_bytes_kept " << output_.mostKept() << '\n';
}

void TerminalFrontend::finish() {
    output_.drain();
    if (pixels_.showing()) session_.write(pixels_.leave());
    // Answers still on their way would reach the shell once the terminal is
    // back: wait for them a little, and drop what comes.
    char buffer[4096];
    while (detection_.awaiting(nowNs())) {
        pollfd input{session_.inputFd(), POLLIN, 0};
        if (::poll(&input, 1, 20) < 0 && errno != EINTR) break;
        if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) break;
        if ((input.revents & POLLIN) == 0) continue;
        const ssize_t n = ::read(session_.inputFd(), buffer, sizeof buffer);
        if (n <= 0) break;
        for (std::string_view rest(buffer, static_cast<std::size_t>(n)); !rest.empty();) {
            const ReplyResult answer = detection_.take(rest);
            rest.remove_prefix(answer.status == ReplyStatus::Accepted ? answer.length : 1);
        }
    }
}

// How long an unfinished sequence may wait for its next bytes. pump wakes by this value and
// decodePending judges by it, so both must take it from here.
std::int64_t TerminalFrontend::sequenceTimeoutNs(std::int64_t nowNs) const {
    return detection_.awaiting(nowNs) ? answerTimeoutNs : escTimeoutNs;
}

void TerminalFrontend::writeFrame(bool graphics) {
    if (frame_.empty()) return;
    output_.write(frame_);  // one write a frame, never waiting for the terminal
    ++framesWritten_;
    ++counts_.frames;
    counts_.bytes += static_cast<long long>(frame_.size());
    if (graphics) {
        ++counts_.graphicsFrames;
        counts_.graphicsBytes += static_cast<long long>(frame_.size());
    }
}

void TerminalFrontend::waitUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    pump(machine, Pump::Wait, deadlineNs);
    pacer().looked(nowNs());
}

void TerminalFrontend::rest(machine::Machine& machine) {
    // The tape's next line applies at an idle poll once its wait is over.
    pump(machine, Pump::Rest, tapeDueNs().value_or(never));
}

void TerminalFrontend::look(machine::Machine& machine) { pump(machine, Pump::Look, 0); }

void TerminalFrontend::bell(machine::Machine&) { output_.write("\a"); }

void TerminalFrontend::pump(machine::Machine& machine, Pump how, std::int64_t untilNs) {
    for (;;) {
        checkTermination();
        std::int64_t now = nowNs();
        const bool gotInput = readInput(machine, now);
        output_.flush();
        presentIfDue(machine, now, how == Pump::Rest);
        if (how == Pump::Look || (gotInput && how == Pump::Rest)) return;
        now = nowNs();
        if (now >= untilNs) return;
        std::int64_t wakeNs = untilNs;
        if (framePending_) wakeNs = std::min(wakeNs, nextFrameNs_);
        // A line that still sends the last frame says nothing when it is done: look again soon.
        if (framePending_ && !output_.keeping() && !output_.ready()) wakeNs = std::min(wakeNs, now + queuedLookNs);
        if (!pending_.empty()) wakeNs = std::min(wakeNs, pendingSinceNs_ + sequenceTimeoutNs(now));
        // A wake from another thread (keys from the network) ends a rest:
        // the program polls again and finds them.
        if (waitForInput(wakeNs) && how == Pump::Rest) return;
    }
}

bool TerminalFrontend::waitForInput(std::int64_t untilNs) {
    // The terminal taking more of what is kept ends the wait too (a
    // descriptor of -1 is passed over).
    pollfd fds[3] = {{session_.inputFd(), POLLIN, 0},
                     {platform::wakeFd(), POLLIN, 0},
                     {output_.keeping() ? session_.outputFd() : -1, POLLOUT, 0}};
    timespec timeout{};
    const timespec* limit = nullptr;  // none: until input, a signal or a resize
    if (untilNs != never) {
        const std::int64_t waitNs = std::max<std::int64_t>(untilNs - nowNs(), 0);
        timeout = {static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
        limit = &timeout;
    }
    const int ready = ::ppoll(fds, 3, limit, nullptr);
    if (ready <= 0) return false;
    const bool woken = (fds[1].revents & POLLIN) != 0;
    if (woken) platform::drainWakes();
    // The terminal has gone (the connection dropped): keep the script. A
    // hung-up terminal also reads as ready, with nothing to read, for ever;
    // no signal need come when it was not the controlling one.
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        platform::ignoreFurtherHangUps();
        session_.restore();
        throw machine::PowerOff{129, "scriptroller: the terminal has gone", true};
    }
    return woken;
}

// The read comes before any poll, so the descriptor must return at once when nothing is there, or
// a Look would block.
bool TerminalFrontend::readInput(machine::Machine& machine, std::int64_t nowNs) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(session_.inputFd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending_.append(buffer, static_cast<std::size_t>(n));
        // The timeout counts from the latest bytes, so a sequence that arrives slowly in pieces is
        // not cut short.
        pendingSinceNs_ = nowNs;
        // A short read means the input is drained for now; a full buffer may have more behind it.
        if (static_cast<std::size_t>(n) < sizeof buffer) break;
    }
    // Runs even when nothing was read, since a sequence left in pending_ may have run out of time.
    return decodePending(machine, nowNs);
}

bool TerminalFrontend::decodePending(machine::Machine& machine, std::int64_t nowNs) {
    bool anyEvent = false;
    std::size_t used = 0;
    // A text's characters that come in one read came faster than anyone
    // types: a paste the terminal typed out, which goes into the key queue
    // together, so that none is lost to a flush. Other keys (cursor and
    // function keys among them) are type-ahead, as on the PC. A bracketed
    // paste takes its place among them.
    std::vector<std::uint16_t> typed;
    const auto arriveTyped = [&] {
        if (std::all_of(typed.begin(), typed.end(), typesTextCharacter)) keys().arriveTogether(machine, typed);
        else keys().arrive(machine, typed);
        typed.clear();
    };
    while (used < pending_.size()) {
        const std::string_view rest = std::string_view(pending_).substr(used);
        // The terminal's answers about itself come among the keys: taken off first.
        const ReplyResult answer = detection_.take(rest);
        if (answer.status == ReplyStatus::Accepted) {
            used += answer.length;
            continue;
        }
        const bool waitable = nowNs - pendingSinceNs_ < sequenceTimeoutNs(nowNs);
        if (answer.status == ReplyStatus::NeedMore && waitable) break;
        DecodeResult result = decodeInput(rest, true);
        if (result.status == DecodeStatus::NeedMore) {
            if (waitable) break;
            result = decodeInput(rest, false);
        }
        const std::size_t consumed = std::max<std::size_t>(result.length, 1);
        used += consumed;
        const bool accepted = result.status == DecodeStatus::Accepted;
        const InputEvent& event = result.event;
        if (paste_.active() && !(accepted && event.kind == InputEvent::Kind::PasteEnd)) {
            paste_.add(rest.substr(0, consumed));
            continue;
        }
        if (!accepted) continue;
        if (event.kind == InputEvent::Kind::PasteStart) {
            paste_.begin();
        } else if (event.kind == InputEvent::Kind::PasteEnd) {
            if (std::optional<std::string> text = paste_.end()) {
                arriveTyped();
                keys().arrive(machine, machine::HandOver{machine::HandOver::Kind::Paste, std::move(*text)});
            }
            anyEvent = true;  // the editor takes it at its next poll
        } else if (event.kind == InputEvent::Kind::Key) {
            typed.push_back(event.keyWord);
            anyEvent = true;
        } else if (event.kind == InputEvent::Kind::Mouse) {
            const auto button =
                event.button == MouseButton::Left ? MouseLatch::Button::Left : MouseLatch::Button::Right;
            if (event.pressed) mouse().press(button);
            else mouse().release(button);
            pointAt(machine, event);
            anyEvent = true;
        } else if (event.kind == InputEvent::Kind::MouseReleaseAll) {
            mouse().releaseAll();
            pointAt(machine, event);
            anyEvent = true;
        }
    }
    arriveTyped();
    pending_.erase(0, used);
    return anyEvent;
}

void TerminalFrontend::pointAt(machine::Machine& machine, const InputEvent& event) {
    // The report's cell, mapped back through where the screen stands.
    const TerminalSize size = session_.size();
    const PointerPoint point =
        pointerPoint(machine, size.columns, size.rows, event.row, event.column, options_.mirror, options_.flip);
    machine.setMousePointer(static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y));
}

void TerminalFrontend::presentIfDue(machine::Machine& machine, std::int64_t nowNs, bool atRest) {
    if (session_.takeResize()) shownValid_ = false;
    const std::uint64_t generation = machine.memory().videoGeneration();
    const TerminalSize size = session_.size();
    const bool graphics = machine::currentScreen(machine).kind == machine::ScreenKind::Graphics;
    const bool tooSmall = size.columns < minimumColumns || size.rows < minimumRows;
    const TerminalSession::CellPixels cell = session_.cellPixels();
    const GraphicsDetection::Choice choice =
        graphics ? detection_.choose(cell.width, cell.height, size) : GraphicsDetection::Choice{};
    const bool asPixels = graphics && !tooSmall && choice.kind != TerminalGraphics::Braille;
    const bool sameChoice = choice == shownChoice_;
    TerminalCursor cursor = screenCursor(machine, textPlacement(size.columns, size.rows));
    const machine::ScrollTimeline& timeline = machine.scrollTimeline();
    const bool unchanged = shownValid_ && sameChoice && asPixels == pixels_.showing();
    // While the display rolls, a frame goes at each step that moves it: the
    // band drawn in between, at the bottom edge, comes with the next step.
    const bool sameStep = graphics && timeline.steps == shownSteps_ && !displayStands(timeline);
    if (unchanged && ((generation == shownGeneration_ && cursor == shownCursor_) || sameStep)) {
        framePending_ = false;
        return;
    }
    if (nowNs < nextFrameNs_ && !atRest) {
        framePending_ = true;
        return;
    }
    // The terminal has not taken the last frame yet: the newest goes once it has.
    if (!output_.ready()) {
        if (!heldForOutput_) output_.heldBack();
        heldForOutput_ = true;
        framePending_ = true;
        return;
    }
    heldForOutput_ = false;
    framePending_ = false;
    nextFrameNs_ = nowNs + frameIntervalNs;
    shownChoice_ = choice;
    shownGeneration_ = generation;
    shownSteps_ = timeline.steps;
    if (graphics) {
        if (counts_.firstGraphicsNs < 0) {
            counts_.firstGraphicsNs = nowNs;
            counts_.firstGraphicsSteps = timeline.steps;
        }
        counts_.lastGraphicsNs = nowNs;
        counts_.lastGraphicsSteps = timeline.steps;
    }

    if (asPixels) {
        // After a resize the picture goes whole, as the text does.
        frame_ = shownValid_ ? std::string() : pixels_.leave();
        frame_ += pixels_.show(framebufferBitmap(machine), size, choice, options_.mirror, options_.flip,
                               options_.marker, {timeline.steps, timeline.last.rows, displayStands(timeline)});
        writeFrame(true);
        shown_ = CellImage{};  // the cells are gone: text, when it comes, is drawn whole
        shownCursor_ = {};
        shownValid_ = true;
        return;
    }

    CellImage next;
    if (tooSmall) {
        next = sizeNotice(size.columns, size.rows);
        cursor = {};
    } else if (!graphics) {
        next = textScreenImage(machine, size.columns, size.rows);
    } else {
        next =
            options_.marker
                ? brailleWithMarker(framebufferBitmap(machine), size.columns, size.rows, options_.mirror, options_.flip)
                : brailleImage(framebufferBitmap(machine), size.columns, size.rows, options_.mirror, options_.flip);
    }
    frame_ = pixels_.showing() ? pixels_.leave() : std::string();
    const bool whole = !shownValid_ || shown_.columns == 0;
    appendFrame(frame_, whole ? CellImage{} : shown_, shownCursor_, next, cursor);
    writeFrame(graphics);
    shown_ = std::move(next);
    shownCursor_ = cursor;
    shownValid_ = true;
}

}  // namespace host::terminal
