#pragma once

namespace host {

// SIGTERM, SIGHUP and SIGINT end a visible host's run in an orderly way: the
// handlers only set a flag; the host looks at it in every poll and sleep and
// then ends the run itself (restoring its screen, saving the script), since
// almost nothing is safe to do inside a signal handler.
//
// Installs the handlers (once; later calls do nothing). Handlers are
// installed without SA_RESTART so that a blocking poll(2) or sleep returns
// with EINTR and the host sees the flag at once; they also write to the
// wake pipe (wake_pipe.h), for a signal that lands just before a host blocks.
void installTerminationSignalHandlers();

// The signal that asked the program to end, or 0 when none has come.
int pendingTerminationSignal();

// Throws machine::PowerOff asking for the script to be saved (status 128 +
// the signal number, as a shell reports a death by signal) when a signal
// has come; otherwise does nothing.
void throwIfTerminationRequested();

// For tests: forgets a signal that has come.
void clearTerminationRequest();

}  // namespace host
