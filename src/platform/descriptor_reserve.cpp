/*
 * Keeps a fixed set of /dev/null descriptors that can be closed together to free their slots, with
 * one mutex guarding both directions.
 */
#include "platform/descriptor_reserve.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <mutex>

namespace platform {

namespace {

std::mutex reserveMutex;
// Empty slots hold -1, since 0 is a valid descriptor.
std::array<int, reservedDescriptors> reserve = [] {
    std::array<int, reservedDescriptors> none{};
    none.fill(-1);
    return none;
}();

}  // namespace

void reserveDescriptors() {
    const std::lock_guard lock(reserveMutex);
    for (int& fd : reserve) {
        // A failed open leaves the slot negative, so a later call tries again.
        if (fd < 0) fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
}

void releaseDescriptorReserve() {
    const std::lock_guard lock(reserveMutex);
    for (int& fd : reserve) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace platform
