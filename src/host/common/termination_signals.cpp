/*
 * Records SIGTERM, SIGHUP or SIGINT in an atomic for the host to poll; a later signal replaces an
 * earlier one.
 */
#include "host/common/termination_signals.h"

#include <atomic>
#include <csignal>

namespace host {

namespace {

std::atomic<int> pendingSignal{0};

extern "C" void noteTerminationSignal(int signal) { pendingSignal.store(signal); }

}  // namespace

void installTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = noteTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

// Reading does not clear the signal, so later calls report it too.
int pendingTerminationSignal() { return pendingSignal.load(); }

}  // namespace host
