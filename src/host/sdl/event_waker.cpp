/*
 * A thread sleeps on the wake pipe and passes wakes on as SDL user events until the destructor
 * ends it through the same pipe.
 */
#include "host/sdl/event_waker.h"

#include <SDL2/SDL.h>
#include <poll.h>

#include <cerrno>

#include "platform/wake_pipe.h"

namespace host::sdl {

EventWaker::EventWaker() {
    const int fd = platform::wakeFd();
    if (fd < 0) return;
    thread_ = std::thread([this, fd] {
        for (;;) {
            pollfd wake{fd, POLLIN, 0};
            if (::poll(&wake, 1, -1) < 0 && errno != EINTR) return;
            platform::drainWakes();
            if (stop_.load()) return;
            SDL_Event event{};
            event.type = SDL_USEREVENT;
            SDL_PushEvent(&event);
        }
    });
}

EventWaker::~EventWaker() {
    if (!thread_.joinable()) return;
    // Set before the wake: a thread woken first could miss the flag, sleep again and block the
    // join.
    stop_.store(true);
    platform::wakeHost();
    thread_.join();
}

}  // namespace host::sdl
