// The size a pseudo-terminal reports, as the terminal host takes it: no
// side beyond the largest a terminal can have, whatever the terminal says.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include "host/terminal/graphics_replies.h"
#include "host/terminal/terminal_session.h"

namespace {

struct SizeRow {
    const char* name;
    winsize reported;
    int columns;
    int rows;
};

TEST(TerminalSessionSize, IsNeverLargerThanATerminalCanBe) {
    constexpr int largest = host::terminal::largestTerminalCells;
    for (const SizeRow& row : {SizeRow{"usual", {25, 80, 800, 500}, 80, 25}, SizeRow{"none", {0, 0, 0, 0}, 80, 25},
                               SizeRow{"46341_a_side", {46341, 46341, 65535, 65535}, largest, largest},
                               SizeRow{"wide_and_short", {30, 65535, 0, 0}, largest, 30}}) {
        int master = -1;
        int slave = -1;
        winsize reported = row.reported;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &reported), 0);
        {
            const host::terminal::TerminalSession session(slave, slave);
            ASSERT_TRUE(session.active()) << row.name;
            const host::terminal::TerminalSize size = session.size();
            EXPECT_EQ(size.columns, row.columns) << row.name;
            EXPECT_EQ(size.rows, row.rows) << row.name;
        }
        close(slave);
        close(master);
    }
}

}  // namespace
