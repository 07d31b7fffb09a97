// The server of the real program against clients that would lock others
// out or use it up: sockets that never say hello, senders that never end a
// request, more clients than the process has descriptors for, and a page
// that stops reading. Real pages and well-formed requests still get in,
// and the script is still saved.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "support/hostile_clients.h"
#include "support/http_client.h"
#include "support/served_program.h"
#include "support/websocket_client.h"

namespace {

using namespace std::chrono_literals;
using test::HostileCrowd;
using test::Hostility;
using test::ServedProgram;
using Clock = std::chrono::steady_clock;

std::string origin(const ServedProgram& program) { return "http://127.0.0.1:" + std::to_string(program.port()); }

// Views that connect as a page does (an upgrade, the hello, the screen's
// look) and stay, as reading screens do.
int viewsThatConnect(const ServedProgram& program, int views) {
    std::vector<std::unique_ptr<test::TestSocket>> open;
    int connected = 0;
    for (int i = 0; i < views; ++i) {
        auto& view = *open.emplace_back(std::make_unique<test::TestSocket>(program.port(), origin(program)));
        if (view.hello(program.token(), true, false) && view.read(5s)) ++connected;
    }
    return connected;
}

// Waits until the condition holds, for at most the time given.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A page socket spoken by hand, to do what no proper client does: read
// nothing while it goes on sending.
class HandPageSocket {
public:
    HandPageSocket(int port, int receiveBufferBytes) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
        const std::string host = "127.0.0.1:" + std::to_string(port);
        send("GET /ws HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
             "Sec-WebSocket-Version: 13\r\n\r\n");
        std::string answer;
        char c = 0;
        while (answer.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &c, 1, 0) == 1) answer += c;
        upgraded_ = answer.rfind("HTTP/1.1 101", 0) == 0;
    }
    ~HandPageSocket() { ::close(fd_); }
    HandPageSocket(const HandPageSocket&) = delete;
    HandPageSocket& operator=(const HandPageSocket&) = delete;

    bool upgraded() const { return upgraded_; }

    // A text message as a client frames it: masked (by a key of zeros, which leaves it as it is).
    bool sendText(const std::string& text) {
        std::string frame(1, '\x81');
        frame += static_cast<char>(0x80 | text.size());
        frame += std::string(4, '\0');
        return send(frame + text);
    }

    // Reads what comes for a while; gives the bytes, or -1 once the server has closed.
    long long readFor(std::chrono::milliseconds time) {
        long long bytes = 0;
        const auto end = Clock::now() + time;
        while (Clock::now() < end) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            char buffer[65536];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return -1;
            bytes += n;
        }
        return bytes;
    }

private:
    bool send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    int fd_;
    bool upgraded_ = false;
};

// A hundred sockets that upgrade and never say hello, each opened again as
// soon as it is closed: more than may wait at once. They hold no page's
// slot and go after two seconds, or sooner when others come, so every view
// that comes meanwhile connects.
TEST(RemoteHostileClients, SocketsWithoutTheTokenNeverKeepAPageOut) {
    test::raiseOpenFileLimit();
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    const HostileCrowd crowd(program.port(), Hostility::SilentSockets, 100);
    // The crowd has come and been sent away, and comes again.
    ASSERT_TRUE(eventually([&] { return crowd.reopened() >= 100; }, 10s)) << crowd.reopened();
    EXPECT_EQ(viewsThatConnect(program, 10), 10);
}

TEST(RemoteHostileClients, ASocketThatSaysNoHelloIsClosedAfterTwoSeconds) {
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    HandPageSocket silent(program.port(), 65536);
    ASSERT_TRUE(silent.upgraded());
    EXPECT_EQ(silent.readFor(1500ms), 0) << "closed before its time";
    EXPECT_EQ(silent.readFor(2500ms), -1) << "still open four seconds after the upgrade";
}

// Six hundred connections that send a request's header a byte at a time:
// more than the connections allowed at once. A well-formed request takes
// the place of the one that has waited longest and is answered.
TEST(RemoteHostileClients, WellFormedRequestsAreAnsweredAmongSixHundredSlowSenders) {
    ASSERT_GE(test::raiseOpenFileLimit(), 2000);
    const ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    const HostileCrowd crowd(program.port(), Hostility::SlowSenders, 600);
    ASSERT_TRUE(eventually([&] { return crowd.open() >= 600; }, 10s));
    std::this_thread::sleep_for(1s);
    int answered = 0;
    for (int i = 0; i < 20; ++i) {
        const auto state = test::httpRequest(program.port(), "GET", "/api/state",
                                             {{"Authorization", "Bearer " + program.token()}}, {}, 3s);
        answered += state.status == 200;
    }
    EXPECT_GE(answered, 19);
    EXPECT_GT(crowd.reopened(), 0) << "no slow sender yielded its place";
}

// As many upgrades without a token as the descriptors the process may have
// (and idle connections besides), the page sockets asked for far beyond
// them: the limit lowers the caps, and SIGTERM still saves the script.
TEST(RemoteHostileClients, SavesTheScriptOnSigtermWhateverTheClientsTake) {
    ASSERT_GE(test::raiseOpenFileLimit(), 4000);
    ServedProgram program({"--serve-max-clients", "2000"}, {}, {"/usr/bin/prlimit", "--nofile=1024:1024", "--"});
    ASSERT_TRUE(program.ok()) << program.why();
    EXPECT_NE(program.diagnostics().find("scriptroller: --serve-max-clients 2000 is lowered to "), std::string::npos)
        << program.diagnostics();
    ASSERT_TRUE(program.postKeys(R"({"text":"kept under siege"})"));
    ASSERT_TRUE(program.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 1; }));
    {
        const HostileCrowd silent(program.port(), Hostility::SilentSockets, 1100);
        eventually([&] { return silent.upgraded() >= 1100; }, 5s);
        const HostileCrowd idle(program.port(), Hostility::IdleConnections, 700);
        eventually([&] { return idle.open() >= 700; }, 5s);
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(program.stop(), 143) << program.diagnostics();
    }
    EXPECT_TRUE(program.dir().exists("RECOV001.SRL")) << program.diagnostics();
}

// A page that stops reading while it goes on talking (so that it answers
// the server's pings): the kernel holds little for it, and the server drops
// it within fifteen seconds, however fast the display makes frames.
TEST(RemoteHostileClients, APageThatStopsReadingIsDroppedWithinFifteenSeconds) {
    const ServedProgram program({}, {{"SETUP.DAT", " 2             0             0 \r\n"}});
    ASSERT_TRUE(program.ok()) << program.why();
    std::string script;
    for (int line = 0; line < 300; ++line) script += "the display rolls on and on\\n";
    ASSERT_TRUE(program.postKeys("{\"text\":\"" + script + "\"}"));
    ASSERT_TRUE(program.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 300; }, 30s));
    ASSERT_TRUE(program.postKeys(R"({"keys":["F3"]})"));
    HandPageSocket page(program.port(), 16384);
    ASSERT_TRUE(page.upgraded());
    ASSERT_TRUE(page.sendText("{\"token\":\"" + program.token() + "\",\"frames\":true,\"state\":true}"));
    ASSERT_GT(page.readFor(1s), 0) << "no frames came";
    // From here on it reads nothing.
    for (int second = 0; second < 15; ++second) {
        std::this_thread::sleep_for(1s);
        page.sendText("{}");
    }
    EXPECT_EQ(page.readFor(3s), -1) << "the page that read nothing for fifteen seconds is still served";
}

}  // namespace
