/*
 * Raises real signals in the test process and checks that each becomes a PowerOff when the host
 * next asks, after std::raise has returned. The pending signal and the handlers belong to the
 * whole process, so the tests install and clear before raising, and clear again when done, lest
 * one leave a signal for the next.
 */
#include "host/common/termination_signals.h"

#include <csignal>

#include <gtest/gtest.h>

#include "machine/power_off.h"

namespace {

TEST(TerminationSignals, ASignalBecomesAPowerOffThatSavesTheScript) {
    host::installTerminationSignalHandlers();
    host::clearTerminationRequest();
    EXPECT_NO_THROW(host::throwIfTerminationRequested());
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        host::installTerminationSignalHandlers();  // an ending leaves them changed
        host::clearTerminationRequest();
        std::raise(signalNumber);
        EXPECT_EQ(host::pendingTerminationSignal(), signalNumber);
        try {
            host::throwIfTerminationRequested();
            ADD_FAILURE() << "no PowerOff";
        } catch (const machine::PowerOff& off) {
            // A shell reports a death by signal as 128 plus its number: SIGTERM is 15, so 143;
            // SIGHUP is 1, so 129.
            EXPECT_EQ(off.status, 128 + signalNumber);
            EXPECT_TRUE(off.saveScript);
            EXPECT_EQ(off.message,
                      signalNumber == SIGTERM ? "scriptroller: ended by SIGTERM" : "scriptroller: ended by SIGHUP");
        }
    }
    host::clearTerminationRequest();
}

TEST(TerminationSignals, OnceTheRunEndsAHangUpIsIgnored) {
    host::installTerminationSignalHandlers();
    host::clearTerminationRequest();
    std::raise(SIGTERM);
    EXPECT_THROW(host::throwIfTerminationRequested(), machine::PowerOff);
    // The SIGTERM must be gone first, or it would still be pending at the check for 0 below.
    host::clearTerminationRequest();
    std::raise(SIGHUP);  // ignored: neither recorded nor the default's end
    EXPECT_EQ(host::pendingTerminationSignal(), 0);
    host::installTerminationSignalHandlers();
    host::clearTerminationRequest();
}

}  // namespace
