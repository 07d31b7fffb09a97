// When the window waits, rests and presents: a present only where the
// program's next deadline leaves room for it, so that the program keeps to
// its timeline whatever the monitor does.
#include "host/sdl/window_frontend.h"

#include <algorithm>
#include <ostream>

#include "host/sdl/close_request.h"
#include "host/sdl/window_title.h"
#include "machine/machine.h"

namespace host::sdl {

namespace {

constexpr std::int64_t msNs = 1'000'000;
// How often the picture is shown while the program works without waiting
// (an import): progress a person can follow, at little cost to the work.
constexpr std::int64_t busyFrameIntervalNs = 33 * msNs;
constexpr std::uint16_t escWord = 0x011B;

// One refresh of the window's display, e.g. 16,666,666 ns at 60 Hz. SDL gives a rate of 0 when it
// does not know it, so 60 Hz is assumed then, which also keeps the division from failing. The
// constructor takes the result as the first guess at a present's cost.
std::int64_t refreshPeriodNs(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1'000'000'000LL / mode.refresh_rate;
    }
    return 1'000'000'000LL / 60;
}

bool textShown(const machine::Machine& machine) {
    return machine::currentScreen(machine).kind == machine::ScreenKind::Text;
}

}  // namespace

WindowFrontend::WindowFrontend(const HostOptions& options, const RunContext& context, SDL_Window* window,
                               SDL_Renderer* renderer)
    : RealClockFrontend(options, context, options.files.windowStats), window_(window),
      refreshNs_(refreshPeriodNs(window)), presenter_(options, renderer, refreshNs_, clock(), stats_),
      input_(window, options.fullscreen, keys(), mouse(), presenter_) {
    if (!options.files.windowFrames.empty()) stats_.logFramesTo(options.files.windowFrames);
}

void WindowFrontend::writeStats(std::ostream& out) const { stats_.write(out, clock().nowNs(), refreshNs_); }

void WindowFrontend::bell(machine::Machine&) { bell_.ring(nowNs()); }

void WindowFrontend::keyEntered(std::uint16_t) { stats_.noteKeyPushed(nowNs()); }

void WindowFrontend::endKeyPoll(machine::Machine& machine, bool idle) {
    if (idle) {
        stats_.noteIdlePoll(!textShown(machine), nowNs());
        // Closing the window asks what Esc asks in the editor, once the editor
        // can answer, and never answers the question itself.
        if (input_.closeRequested() && textShown(machine) && machine.keyboard().empty() && keys().empty()) {
            input_.closeAnswered();
            if (!saveFirstQuestionShown(program())) arriveKey(machine, escWord);
        }
    }
    keepTitle(window_, program(), titleShown_);
    RealClockFrontend::endKeyPoll(machine, idle);
    waitedSincePoll_ = false;
}

void WindowFrontend::waitUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    waitedSincePoll_ = true;
    stats_.noteGraphicsTime(!textShown(machine), nowNs());
    stats_.noteSleep(machine.memory().videoGeneration());
    bool passedOver = false;
    for (;;) {
        checkTermination();
        input_.pump(machine);
        const std::int64_t now = nowNs();
        if (now >= deadlineNs) return;
        if (presenter_.frameDue(machine, now)) {
            if (presenter_.cost().fitsIn(deadlineNs - now)) {
                presenter_.present(machine, now);
                continue;
            }
            // No room before this deadline: the frame waits for a later one.
            if (!passedOver) presenter_.cost().passedOver();
            passedOver = true;
        }
        std::int64_t wake = deadlineNs;
        if (textShown(machine)) {
            if (const auto blink = presenter_.nextBlinkNs(machine, now)) wake = std::min(wake, *blink);
        } else if (const auto glideFrame = presenter_.nextGlideFrameNs(machine, now); glideFrame && *glideFrame > now) {
            wake = std::min(wake, *glideFrame);
        }
        waitForEventsUntil(wake);
        pacer().looked(nowNs());
    }
}

void WindowFrontend::waitForEventsUntil(std::optional<std::int64_t> untilNs, Waking waking) {
    stats_.noteWait();
    if (!untilNs) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const std::int64_t remaining = *untilNs - nowNs();
    if (remaining <= 0) return;
    // SDL waits in whole milliseconds; the last part is slept exactly, unless
    // a wake-up within the millisecond after will do.
    const std::int64_t waitMs = waking == Waking::Exact ? (remaining - msNs) / msNs : (remaining + msNs - 1) / msNs;
    const auto wholeMs = static_cast<int>(std::min<std::int64_t>(waitMs, 1000));
    if (wholeMs >= 1) {
        SDL_WaitEventTimeout(nullptr, wholeMs);
        return;
    }
    clock().sleepUntil(*untilNs);
}

void WindowFrontend::look(machine::Machine& machine) {
    input_.pump(machine);
    // A program that works without waiting is shown now and then; one
    // that waits is shown inside its waits, where there is room.
    const std::int64_t now = nowNs();
    if (!waitedSincePoll_ && now - presenter_.lastPresentNs() >= busyFrameIntervalNs &&
        presenter_.frameDue(machine, now)) {
        presenter_.present(machine, now);
    }
}

void WindowFrontend::rest(machine::Machine& machine) {
    input_.pump(machine);
    if (!machine.keyboard().empty() || !keys().empty() || input_.closeRequested()) return;
    std::int64_t now = nowNs();
    bell_.settle(now);
    if (presenter_.frameDue(machine, now)) presenter_.present(machine, now);
    now = nowNs();
    // Woken only for what is to be shown or done: a blink, the tape's next
    // line (on time), the bell's end.
    std::optional<std::int64_t> wake;
    const auto dueBy = [&](std::int64_t at) { wake = wake ? std::min(*wake, at) : at; };
    if (const auto blink = presenter_.nextBlinkNs(machine, now)) dueBy(*blink);
    if (bell_.sounding()) dueBy(std::max(bell_.settleDueNs(), now + 10 * msNs));
    Waking waking = Waking::WithinAMillisecond;
    if (const auto tapeDue = tapeDueNs(); tapeDue && (!wake || *tapeDue <= *wake)) {
        wake = *tapeDue;
        waking = Waking::Exact;
    }
    waitForEventsUntil(wake, waking);
    input_.pump(machine);
    pacer().looked(nowNs());
}

}  // namespace host::sdl
