#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// A WebSocket client for the tests and the load benchmark: it speaks to a
// page socket of the server as a browser would (Origin, compression).
namespace test {

struct SocketMessage {
    bool binary = false;
    std::string data;
};

class TestSocket {
public:
    // Connects to /ws; origin empty sends none. ok() tells whether the upgrade was accepted,
    // upgradeStatus() what the server answered when it was not.
    TestSocket(int port, const std::string& origin, const std::string& target = "/ws");
    ~TestSocket();
    TestSocket(const TestSocket&) = delete;
    TestSocket& operator=(const TestSocket&) = delete;

    bool ok() const { return ok_; }
    int upgradeStatus() const { return upgradeStatus_; }

    bool send(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool hello(const std::string& token, bool frames, bool state);
    // The next message, or nullopt when the socket closed or nothing came in time.
    std::optional<SocketMessage> read(std::chrono::milliseconds timeout);
    // Why the server closed the socket, once a read has failed: its close code (0 for none).
    int closeCode() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
    int upgradeStatus_ = 0;
};

}  // namespace test
