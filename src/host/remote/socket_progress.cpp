#include "host/remote/socket_progress.h"

// The kernel's own tcp_info: the C library's lacks the count of acknowledged bytes.
#include <cstddef>

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace host::remote {

std::optional<SocketProgress> socketProgress(int fd) {
    int queued = 0;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::ioctl(fd, SIOCOUTQ, &queued) != 0 || ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) {
        return std::nullopt;
    }
    // A kernel older than the field (4.1) leaves it out.
    if (size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked) return std::nullopt;
    return SocketProgress{info.tcpi_bytes_acked, static_cast<std::uint64_t>(queued)};
}

}  // namespace host::remote
