/*
 * Runs a crowd of loopback connections from one thread. Each round opens the members that are due,
 * sends what their kind calls for, then polls them all and handles connects, answers and closes. A
 * closed member stays in its slot with fd -1 until its reopening time. The crowd's own thread
 * writes the counters and other threads may read them while it runs, which is why they are atomic.
 */
#include "support/hostile_clients.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace test {

long raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // Read again after the attempt, so the result is the limit in force even if the raise was
    // refused.
    getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<long>(limit.rlim_cur);
}

namespace {

using Clock = std::chrono::steady_clock;

struct Member {
    int fd = -1;
    bool connected = false;
    std::size_t sent = 0;  // bytes of the request sent so far
    Clock::time_point nextByte{};
    // The default is the clock's epoch, so a fresh member is due at once.
    Clock::time_point reopenAt{};  // when a closed one is opened again
    bool upgraded = false;
    std::string answer;
};

// Starts a connection without waiting for it: EINPROGRESS counts as success, and run() learns the
// outcome from poll. Gives -1 when no socket or connection could be started.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string upgradeRequest(int port) {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    return "GET /ws HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
           "Sec-WebSocket-Version: 13\r\n\r\n";
}

// A header that goes on for ever (the server's limit of its size lies far
// beyond what a byte at a time sends in the time it allows).
const std::string slowHeader = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(16384, 'a');

}  // namespace

// thread_ is the last member declared, so the flag and counters it uses are initialised before it
// starts. Moving it above them would break that.
HostileCrowd::HostileCrowd(int port, Hostility kind, int count, std::chrono::milliseconds byteInterval,
                           std::chrono::milliseconds reopenDelay)
    : thread_([=, this] { run(port, kind, count, byteInterval, reopenDelay); }) {}

HostileCrowd::~HostileCrowd() {
    // The flag must be set before the join, or the join would never return. The loop looks at it
    // once a round, and a round waits 10 ms at most in poll or sleep.
    stop_ = true;
    thread_.join();
}

void HostileCrowd::run(int port, Hostility kind, int count, std::chrono::milliseconds byteInterval,
                       std::chrono::milliseconds reopenDelay) {
    std::vector<Member> members(static_cast<std::size_t>(count));
    const std::string upgrade = upgradeRequest(port);
    bool first = true;
    while (!stop_) {
        const Clock::time_point now = Clock::now();
        std::vector<pollfd> fds;
        std::vector<Member*> polled;
        int open = 0;
        for (Member& member : members) {
            if (member.fd < 0) {
                if (now < member.reopenAt) continue;
                // Clears the last connection's progress, so the request starts from its first byte
                // and a new upgrade is counted again.
                member = Member{};
                member.fd = connectTo(port);
                if (member.fd < 0) continue;
                if (!first) ++reopened_;
            }
            ++open;
            short events = POLLIN;
            // Writability tells that a pending connect has finished. Asking for it afterwards
            // would make poll return at once, round after round.
            if (!member.connected) events |= POLLOUT;
            if (member.connected && kind == Hostility::SlowSenders && now >= member.nextByte &&
                member.sent < slowHeader.size()) {
                // The position moves on only when the byte was taken; otherwise the same byte is
                // tried after the next interval. The text is 50 + 16384 = 16434 bytes, about 27
                // minutes at 100 ms a byte. MSG_NOSIGNAL turns a closed peer into an error instead
                // of a SIGPIPE that would end the process.
                const ssize_t n = ::send(member.fd, slowHeader.data() + member.sent, 1, MSG_NOSIGNAL);
                if (n == 1) ++member.sent;
                member.nextByte = now + byteInterval;
            }
            fds.push_back({member.fd, events, 0});
            // fds[i] and polled[i] belong together. The pointers hold because members is never
            // resized.
            polled.push_back(&member);
        }
        first = false;
        // Includes connections still being made, as counted before this round's poll.
        open_ = open;
        if (fds.empty()) {
            // With every member waiting to be reopened there is nothing to poll, and the pause
            // keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        ::poll(fds.data(), fds.size(), 10);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            Member& member = *polled[i];
            short revents = fds[i].revents;
            if (!member.connected && (revents & POLLOUT) != 0) {
                int error = 0;
                socklen_t length = sizeof error;
                ::getsockopt(member.fd, SOL_SOCKET, SO_ERROR, &error, &length);
                if (error == 0) {
                    member.connected = true;
                    if (kind == Hostility::SilentSockets) {
                        ::send(member.fd, upgrade.data(), upgrade.size(), MSG_NOSIGNAL);
                    }
                } else {
                    // A failed connect takes the same way out as a closed connection: close, wait,
                    // open again.
                    revents |= POLLERR;
                }
            }
            bool gone = (revents & (POLLERR | POLLHUP)) != 0;
            if ((revents & POLLIN) != 0) {
                char buffer[4096];
                const ssize_t n = ::recv(member.fd, buffer, sizeof buffer, 0);
                // Zero is the server's orderly close, a negative result an error; both end the
                // connection.
                if (n <= 0) {
                    gone = true;
                } else if (!member.upgraded) {
                    member.answer.append(buffer, static_cast<std::size_t>(n));
                    // The status line may come in pieces, so the test is on all bytes gathered so
                    // far, and only at their start. After the upgrade, input is still read but
                    // dropped.
                    if (member.answer.rfind("HTTP/1.1 101", 0) == 0) {
                        member.upgraded = true;
                        ++upgraded_;
                    }
                }
            }
            if (gone) {
                ::close(member.fd);
                member.fd = -1;
                member.reopenAt = Clock::now() + reopenDelay;
            }
        }
    }
    for (Member& member : members) {
        if (member.fd >= 0) ::close(member.fd);
    }
}

}  // namespace test
