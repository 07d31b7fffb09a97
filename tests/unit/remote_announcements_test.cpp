// The lines that say where the pages are: one for each page, and with every
// address (0.0.0.0) one more pair for each of the machine's own addresses.
#include <gtest/gtest.h>

#include "host/remote/remote_server.h"
#include "host/remote/start_serving.h"

namespace {

using namespace host::remote;

TEST(RemoteAnnouncements, NameEachPageWithTheTokenAfterTheHash) {
    // Port 0 lets the system pick a free port, so the test cannot collide with a port in use.
    // port() gives the number really bound, and the expected lines are built from it.
    const RemoteServer server({"127.0.0.1", 0, "abcdefghijklmnopqrstuv", 64});
    const std::string port = std::to_string(server.port());
    EXPECT_NE(server.port(), 0);
    const std::vector<std::string> expected{
        "scriptroller: reading screen at http://127.0.0.1:" + port + "/view#abcdefghijklmnopqrstuv",
        "scriptroller: remote at http://127.0.0.1:" + port + "/remote#abcdefghijklmnopqrstuv",
    };
    EXPECT_EQ(pageAnnouncements(server, {"192.168.1.5"}), expected) << "only every address names the others";
}

TEST(RemoteAnnouncements, WithEveryAddressNameTheMachinesOwnToo) {
    const RemoteServer server({"0.0.0.0", 0, "abcdefghijklmnopqrstuv", 64});
    const auto lines = pageAnnouncements(server, {"192.168.1.5", "10.0.0.2"});
    // Three addresses with two pages each: the one listened on comes first, then the given ones in
    // order. Even indices are reading screens and the remote follows each, so lines[5] is the
    // remote at 10.0.0.2.
    ASSERT_EQ(lines.size(), 6u);
    const std::string port = std::to_string(server.port());
    EXPECT_EQ(lines[0], "scriptroller: reading screen at http://0.0.0.0:" + port + "/view#abcdefghijklmnopqrstuv");
    EXPECT_EQ(lines[2], "scriptroller: reading screen at http://192.168.1.5:" + port + "/view#abcdefghijklmnopqrstuv");
    EXPECT_EQ(lines[5], "scriptroller: remote at http://10.0.0.2:" + port + "/remote#abcdefghijklmnopqrstuv");
}

TEST(RemoteAnnouncements, PutAnIpv6AddressInBrackets) {
    // The constructor throws when it cannot listen, so a machine without IPv6 skips this test. The
    // brackets keep the colons of the address apart from the one before the port.
    try {
        const RemoteServer server({"::1", 0, "abcdefghijklmnopqrstuv", 64});
        EXPECT_EQ(pageAnnouncements(server, {})[1],
                  "scriptroller: remote at http://[::1]:" + std::to_string(server.port()) +
                      "/remote#abcdefghijklmnopqrstuv");
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no IPv6 loopback here: " << error.what();
    }
}

TEST(RemoteAnnouncements, SayWhyAnAddressCannotBeListenedOn) {
    // This server has to outlive the try block, as it holds the port the second one asks for.
    const RemoteServer taken({"127.0.0.1", 0, "abcdefghijklmnopqrstuv", 64});
    try {
        const RemoteServer again({"127.0.0.1", taken.port(), "abcdefghijklmnopqrstuv", 64});
        FAIL() << "the same port twice";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot listen on 127.0.0.1:" + std::to_string(taken.port())),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
