// When the window waits, rests and presents: a present only where the
// program's next deadline leaves room for it, so that the program keeps to
// its timeline whatever the monitor does.
#include <algorithm>

#include "host/sdl/window_frontend.h"
#include "machine/machine.h"

namespace host::sdl {

namespace {

constexpr std::int64_t msNs = 1'000'000;
// How often the picture is shown while the program works without waiting
// (an import): progress a person can follow, at little cost to the work.
constexpr std::int64_t busyFrameIntervalNs = 33 * msNs;

bool graphicsShown(const machine::Machine& machine) {
    return machine::currentScreen(machine).kind == machine::ScreenKind::Graphics;
}

}  // namespace

void WindowFrontend::waitUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    waitedSincePoll_ = true;
    stats_.noteGraphicsTime(graphicsShown(machine), nowNs());
    stats_.noteSleep(machine.memory().videoGeneration());
    bool passedOver = false;
    for (;;) {
        checkTermination();
        pumpEvents(machine);
        const std::int64_t now = nowNs();
        if (now >= deadlineNs) return;
        if (frameDue(machine, now)) {
            if (presentCost_.fitsIn(deadlineNs - now)) {
                present(machine, now);
                continue;
            }
            // No room before this deadline: the frame waits for a later one.
            if (!passedOver) presentCost_.passedOver();
            passedOver = true;
        }
        std::int64_t wake = deadlineNs;
        if (machine::currentScreen(machine).kind == machine::ScreenKind::Text) {
            wake = std::min(wake, blinkPhaseAt(now, machine.scanRates().framesPerSecond).nextChangeNs);
        } else if (const auto glideFrame = nextGlideFrameNs(machine, now); glideFrame && *glideFrame > now) {
            wake = std::min(wake, *glideFrame);
        }
        waitForEventsUntil(wake);
        pacer().looked(nowNs());
    }
}

void WindowFrontend::waitForEventsUntil(std::optional<std::int64_t> untilNs) {
    stats_.noteWait();
    if (!untilNs) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const std::int64_t remaining = *untilNs - nowNs();
    if (remaining <= 0) return;
    // SDL waits in whole milliseconds; the last part is slept exactly.
    const auto wholeMs = static_cast<int>(std::min<std::int64_t>((remaining - msNs) / msNs, 1000));
    if (wholeMs >= 1) {
        SDL_WaitEventTimeout(nullptr, wholeMs);
        return;
    }
    clock().sleepUntil(*untilNs);
}

void WindowFrontend::look(machine::Machine& machine) {
    pumpEvents(machine);
    // A program that works without waiting is shown now and then; one
    // that waits is shown inside its waits, where there is room.
    const std::int64_t now = nowNs();
    if (!waitedSincePoll_ && now - lastPresentNs_ >= busyFrameIntervalNs && frameDue(machine, now)) {
        present(machine, now);
    }
}

void WindowFrontend::rest(machine::Machine& machine) {
    pumpEvents(machine);
    if (!machine.keyboard().empty() || !keys().empty() || closeRequested_) return;
    std::int64_t now = nowNs();
    bell_.settle(now);
    if (frameDue(machine, now)) present(machine, now);
    now = nowNs();
    std::optional<std::int64_t> wake;
    const auto dueBy = [&](std::int64_t at) { wake = wake ? std::min(*wake, at) : at; };
    if (machine::currentScreen(machine).kind == machine::ScreenKind::Text &&
        (hasBlinkingCells_ || machine.cursor().visible)) {
        dueBy(blinkPhaseAt(now, machine.scanRates().framesPerSecond).nextChangeNs);
    }
    if (const auto tapeDue = tapeDueNs()) dueBy(*tapeDue);
    if (bell_.sounding()) dueBy(std::max(bell_.settleDueNs(), now + 10 * msNs));
    waitForEventsUntil(wake);
    pumpEvents(machine);
    pacer().looked(nowNs());
}

}  // namespace host::sdl
