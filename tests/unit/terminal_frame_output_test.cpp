// Frames to a terminal that reads slowly: the host never waits for it, keeps
// what it did not take, and says it is not ready for another frame until
// all of it is gone.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "host/terminal/frame_output.h"
#include "host/terminal/terminal_session.h"

namespace {

// Reads what the terminal's side has been sent so far.
std::size_t readAll(int master) {
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
        pollfd input{master, POLLIN, 0};
        if (::poll(&input, 1, 5) <= 0) return total;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += static_cast<std::size_t>(n);
    }
}

TEST(TerminalFrameOutput, KeepsWhatASlowTerminalDidNotTakeAndNeverWaitsForIt) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    {
        host::terminal::TerminalSession session(slave, slave);
        ASSERT_TRUE(session.active());
        readAll(master);  // what the session sent on its start
        host::terminal::FrameOutput output(session);
        EXPECT_TRUE(output.ready());

        // A frame larger than the pseudo-terminal holds, to a terminal that
        // does not read: written at once, the rest kept.
        const std::string frame(1 << 18, 'x');
        const auto start = std::chrono::steady_clock::now();
        output.write(frame);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "it waited";
        EXPECT_TRUE(output.keeping());
        EXPECT_FALSE(output.ready());
        EXPECT_GT(output.mostKept(), 0u);

        // As the terminal reads, the rest goes on, in order and whole.
        std::size_t received = 0;
        for (int round = 0; round < 1000 && output.keeping(); ++round) {
            received += readAll(master);
            output.flush();
        }
        received += readAll(master);
        EXPECT_FALSE(output.keeping());
        EXPECT_TRUE(output.ready());
        EXPECT_EQ(received, frame.size());
        session.restore();
    }
    ::close(master);
    ::close(slave);
}

}  // namespace
