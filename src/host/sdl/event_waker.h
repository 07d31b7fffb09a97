#pragma once

#include <atomic>
#include <thread>

namespace host::sdl {

// A wake-up of the host (platform/wake_pipe.h: a signal, keys from the
// network) reaches SDL's event wait as an event, pushed by a thread that
// waits on the wake pipe.
class EventWaker {
public:
    EventWaker();
    ~EventWaker();
    EventWaker(const EventWaker&) = delete;
    EventWaker& operator=(const EventWaker&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace host::sdl
