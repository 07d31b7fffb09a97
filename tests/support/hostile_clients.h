#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

// Clients that misbehave towards the server, for its tests and benchmarks:
// many at once on one thread of their own, each opened again soon after
// the server closes it.
namespace test {

// Raises this process's own limit of open files to its hard limit (tests
// that open many sockets need more than the usual 1024); gives the limit.
long raiseOpenFileLimit();

enum class Hostility {
    SilentSockets,    // upgraded to a page socket, never saying hello
    SlowSenders,      // sending a request's header a byte at a time, never ending it
    IdleConnections,  // connected, sending nothing
};

class HostileCrowd {
public:
    // Each member sends a byte every byteInterval (slow senders) and is
    // opened again reopenDelay after the server closed it.
    HostileCrowd(int port, Hostility kind, int count,
                 std::chrono::milliseconds byteInterval = std::chrono::milliseconds(100),
                 std::chrono::milliseconds reopenDelay = std::chrono::milliseconds(100));
    ~HostileCrowd();
    HostileCrowd(const HostileCrowd&) = delete;
    HostileCrowd& operator=(const HostileCrowd&) = delete;

    // Connections open now, and how many times one was opened again.
    int open() const { return open_; }
    long long reopened() const { return reopened_; }
    // Sockets the server upgraded (silent sockets only), counted over the crowd's life.
    long long upgraded() const { return upgraded_; }

private:
    void run(int port, Hostility kind, int count, std::chrono::milliseconds byteInterval,
             std::chrono::milliseconds reopenDelay);

    std::atomic<bool> stop_{false};
    std::atomic<int> open_{0};
    std::atomic<long long> reopened_{0};
    std::atomic<long long> upgraded_{0};
    std::thread thread_;
};

}  // namespace test
