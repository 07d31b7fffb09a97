#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/common/real_clock_frontend.h"
#include "host/sdl/audio_bell.h"
#include "host/sdl/event_waker.h"
#include "host/sdl/window_input.h"
#include "host/sdl/window_presenter.h"
#include "host/sdl/window_stats.h"

namespace host::sdl {

// The machine shown in an SDL window. The frontend itself keeps the time:
// frames are presented from inside the machine's waits and idle polls, only
// when the picture, the cursor or the blink phase changed and only when the
// next deadline leaves room for a present, so a present that waits for the
// monitor never delays the program. Its parts: the input (WindowInput), the
// picture (WindowPresenter, with its glide), the bell and the counts.
class WindowFrontend : public RealClockFrontend {
public:
    WindowFrontend(const HostOptions& options, const RunContext& context, SDL_Window* window, SDL_Renderer* renderer);

    void bell(machine::Machine& machine) override;

protected:
    void waitUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void endKeyPoll(machine::Machine& machine, bool idle) override;
    // The program waits for a person: show what it drew, then sleep until
    // an event or the next thing due (a blink, the tape, the bell).
    void rest(machine::Machine& machine) override;
    // The program works: read events, and show it now and then.
    void look(machine::Machine& machine) override;
    void keyEntered(std::uint16_t word) override;
    void writeStats(std::ostream& out) const override;

private:
    // Blocks until an event arrives or the time passes (no time: until an
    // event): exactly, or else up to a millisecond past it in one wait
    // (what only a blink needs).
    enum class Waking { Exact, WithinAMillisecond };
    void waitForEventsUntil(std::optional<std::int64_t> untilNs, Waking waking = Waking::Exact);

    SDL_Window* window_;
    std::string titleShown_ = "scriptroller";  // window_title.h
    const std::int64_t refreshNs_;             // the monitor's frame period
    WindowStats stats_;                        // written when the run ends (host_files.h)
    AudioBell bell_;
    WindowPresenter presenter_;
    WindowInput input_;
    // The program waited since its last key poll: its presents belong in the waits.
    bool waitedSincePoll_ = false;
    EventWaker waker_;
};

}  // namespace host::sdl
