#include "platform/wake_pipe.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<int> writeEnd{-1};
int readEnd = -1;

}  // namespace

int wakeFd() {
    static const int fd = [] {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
        readEnd = ends[0];
        writeEnd.store(ends[1]);
        return ends[0];
    }();
    return fd;
}

void wakeHost() noexcept {
    const int fd = writeEnd.load();
    if (fd < 0) return;
    const int saved = errno;  // a signal handler must leave errno as it found it
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    errno = saved;
}

void drainWakes() {
    if (readEnd < 0) return;
    char buffer[64];
    while (::read(readEnd, buffer, sizeof buffer) > 0) {}
}

}  // namespace platform
