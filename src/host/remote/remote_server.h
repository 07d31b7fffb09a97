#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/common/input_source.h"
#include "host/remote/screen_frame.h"
#include "host/remote/serving_caps.h"

namespace host::remote {

struct ServerSettings {
    std::string address = "127.0.0.1";  // numeric IPv4 or IPv6
    std::uint16_t port = 0;             // 0 picks a free port
    std::string token;
    ServingCaps caps;
};

// Counts of what the server has done, for the benchmarks and tests.
struct ServerCounters {
    std::uint64_t framesSent = 0;      // frame messages written to page sockets
    std::uint64_t messageBytes = 0;    // bytes of the messages, before compression
    std::uint64_t socketsDropped = 0;  // sockets closed because they stopped reading or never said hello
    int socketsOpen = 0;
};

// The HTTP and WebSocket server of --serve, on a thread of its own. The
// machine's thread hands it what the machine shows and what the program's
// state is, and takes the keys that came from the network (the server is a
// source of the host's key queue); none of these calls waits for the
// network, so a slow client loses frames, never the program's time.
class RemoteServer : public InputSource {
public:
    // Listens at once; throws std::runtime_error naming the address when it cannot.
    explicit RemoteServer(const ServerSettings& settings);
    ~RemoteServer() override;
    RemoteServer(const RemoteServer&) = delete;
    RemoteServer& operator=(const RemoteServer&) = delete;

    const std::string& address() const;
    std::uint16_t port() const;  // the port listened on, also when 0 was asked for
    const std::string& token() const;

    // --- From the machine's thread ---
    // The newest frame replaces one not yet sent.
    void publishFrame(std::shared_ptr<const ScreenFrame> frame);
    void publishState(std::string stateJson);
    std::optional<std::uint16_t> takeKey() override;
    // The countdown a client set since the last call, if any.
    std::optional<int> takeCountdown();
    // The delay a client set since the last call, if any.
    std::optional<int> takeDelay();
    bool keysWaiting() const override;
    // A page that shows the screen is connected (and the host was woken when it came).
    bool watched() const;
    // Sets the countdown and the speed a client asked for since the last poll.
    void steer(program::Program& program) override;
    // Called on the server's thread whenever keys have been queued.
    void onKeysQueued(std::function<void()> wake) override;

    ServerCounters counters() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::remote
