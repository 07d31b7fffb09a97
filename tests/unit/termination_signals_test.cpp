/*
 * Raises real signals in the test process and checks how they come back: the signal is recorded as
 * pending, and a later call to throwIfTerminationRequested turns it into a PowerOff. Handlers and
 * the pending number belong to the whole process, so each test installs and clears before it
 * raises anything and clears again at its end.
 */
#include "platform/termination_signals.h"

#include <csignal>

#include <gtest/gtest.h>

#include "machine/power_off.h"

namespace {

TEST(TerminationSignals, ASignalBecomesAPowerOffThatSavesTheScript) {
    platform::installTerminationSignalHandlers();
    platform::clearTerminationRequest();
    EXPECT_NO_THROW(platform::throwIfTerminationRequested());
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        platform::installTerminationSignalHandlers();  // an ending leaves them changed
        platform::clearTerminationRequest();
        std::raise(signalNumber);
        EXPECT_EQ(platform::pendingTerminationSignal(), signalNumber);
        try {
            platform::throwIfTerminationRequested();
            ADD_FAILURE() << "no PowerOff";
        } catch (const machine::PowerOff& off) {
            // The shell's convention for a process ended by a signal: SIGTERM is 15 and gives 143,
            // SIGHUP is 1 and gives 129.
            EXPECT_EQ(off.status, 128 + signalNumber);
            EXPECT_TRUE(off.saveScript);
            EXPECT_EQ(off.message,
                      signalNumber == SIGTERM ? "scriptroller: ended by SIGTERM" : "scriptroller: ended by SIGHUP");
        }
    }
    platform::clearTerminationRequest();
}

TEST(TerminationSignals, OnceTheRunEndsAHangUpIsIgnored) {
    platform::installTerminationSignalHandlers();
    platform::clearTerminationRequest();
    std::raise(SIGTERM);
    EXPECT_THROW(platform::throwIfTerminationRequested(), machine::PowerOff);
    // Drops the recorded SIGTERM, so the zero expected below can only mean that SIGHUP was not
    // recorded.
    platform::clearTerminationRequest();
    std::raise(SIGHUP);  // ignored: neither recorded nor the default's end
    EXPECT_EQ(platform::pendingTerminationSignal(), 0);
    platform::installTerminationSignalHandlers();
    platform::clearTerminationRequest();
}

}  // namespace
