// The server's mailbox, over real sockets: whatever the machine's thread
// hands over (a frame alone, a state alone, or both at once) reaches every
// page socket that asked for it.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host/remote/remote_server.h"
#include "support/websocket_client.h"

namespace {

using namespace std::chrono_literals;
using host::remote::RemoteServer;
using host::remote::ScreenFrame;

constexpr const char* token = "abcdefghijklmnopqrstuv";

std::shared_ptr<const ScreenFrame> textFrame(int mark) {
    auto frame = std::make_shared<ScreenFrame>();
    frame->cells.assign(host::remote::textCells * 2, 0);
    frame->cells[0] = static_cast<std::uint8_t>('A' + mark);
    frame->cells[1] = 0x07;
    return frame;
}

struct Heard {
    int frames = 0;
    std::optional<boost::json::object> state;
};

// The next messages of a socket, as many as are due. A socket that is sent
// one more than was due shows it at the next row, one sent fewer waits here
// in vain (a read that times out closes the socket).
Heard listen(test::TestSocket& socket, int due) {
    Heard heard;
    for (int i = 0; i < due; ++i) {
        const auto message = socket.read(5s);
        if (!message) break;
        if (message->binary) {
            ++heard.frames;
        } else {
            heard.state = boost::json::parse(message->data).as_object();
        }
    }
    return heard;
}

TEST(RemoteMailbox, AFrameAloneAStateAloneAndBothReachEverySocket) {
    RemoteServer server({"127.0.0.1", 0, token, 64});
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    std::vector<std::unique_ptr<test::TestSocket>> sockets;
    for (int i = 0; i < 3; ++i) {
        auto socket = std::make_unique<test::TestSocket>(server.port(), origin);
        ASSERT_TRUE(socket->hello(token, true, true));
        const auto look = socket->read(5s);
        ASSERT_TRUE(look && look->binary) << "socket " << i;
        sockets.push_back(std::move(socket));
    }
    const struct {
        const char* name;
        bool frame;
        bool state;
    } rows[] = {{"a frame alone", true, false},
                {"a state alone", false, true},
                {"both", true, true},
                {"a frame alone again", true, false},
                {"a state alone again", false, true}};
    int mark = 0;
    for (const auto& row : rows) {
        ++mark;
        if (row.frame) server.publishFrame(textFrame(mark));
        if (row.state) server.publishState(R"({"screen":"editor","mark":)" + std::to_string(mark) + "}");
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            const Heard heard = listen(*sockets[i], (row.frame ? 1 : 0) + (row.state ? 1 : 0));
            EXPECT_EQ(heard.frames, row.frame ? 1 : 0) << row.name << ", socket " << i;
            EXPECT_EQ(heard.state.has_value(), row.state) << row.name << ", socket " << i;
            if (heard.state) {
                EXPECT_EQ(heard.state->at("mark"), mark) << row.name << ", socket " << i;
            }
        }
    }
}

}  // namespace
