#include "platform/termination_signals.h"

#include <atomic>
#include <csignal>
#include <string>

#include "platform/wake_pipe.h"
#include "machine/power_off.h"

namespace platform {

namespace {

std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is set from a signal handler");

extern "C" void recordTerminationSignal(int signalNumber) {
    int none = 0;
    pendingSignal.compare_exchange_strong(none, signalNumber);
    wakeHost();
}

const char* signalName(int signalNumber) {
    switch (signalNumber) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return "a signal";
    }
}

}  // namespace

void installTerminationSignalHandlers() {
    wakeFd();  // made before any handler may write to it
    struct sigaction action {};
    action.sa_handler = recordTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting poll(2) must wake up
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaction(signalNumber, &action, nullptr);
}

int pendingTerminationSignal() { return pendingSignal.load(); }

void throwIfTerminationRequested() {
    const int signalNumber = pendingSignal.load();
    if (signalNumber == 0) return;
    // The run ends now: a hang-up says nothing new, and a second request to end is taken at once.
    ignoreFurtherHangUps();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int other : {SIGTERM, SIGINT}) sigaction(other, &action, nullptr);
    throw machine::PowerOff{128 + signalNumber, std::string("scriptroller: ended by ") + signalName(signalNumber),
                            true};
}

void ignoreFurtherHangUps() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

void clearTerminationRequest() { pendingSignal.store(0); }

}  // namespace platform
