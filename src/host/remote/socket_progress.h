#pragma once

#include <cstdint>
#include <optional>

namespace host::remote {

// How far the peer of a TCP socket has taken what was sent to it, as the
// kernel counts it: the bytes it acknowledged so far, and the bytes still
// queued here (unsent or unacknowledged). nullopt when the kernel says none.
struct SocketProgress {
    std::uint64_t acknowledged = 0;
    std::uint64_t queued = 0;
};
std::optional<SocketProgress> socketProgress(int fd);

}  // namespace host::remote
