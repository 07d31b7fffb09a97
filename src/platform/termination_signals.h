#pragma once

namespace platform {

// SIGTERM, SIGHUP and SIGINT end a visible host's run in an orderly way: the
// handlers only set a flag; the host looks at it in every poll and sleep and
// then ends the run itself (restoring its screen, saving the script), since
// almost nothing is safe to do inside a signal handler.
//
// Installs the handlers (again, after a run that ended by one). Handlers are
// installed without SA_RESTART so that a blocking poll(2) or sleep returns
// with EINTR and the host sees the flag at once; they also write to the
// wake pipe (wake_pipe.h), for a signal that lands just before a host blocks.
void installTerminationSignalHandlers();

// The signal that asked the program to end, or 0 when none has come.
int pendingTerminationSignal();

// Throws machine::PowerOff asking for the script to be saved (status 128 +
// the signal number, as a shell reports a death by signal) when a signal
// has come; otherwise does nothing. From then on SIGHUP is ignored and a
// second SIGTERM or SIGINT ends the program at once.
void throwIfTerminationRequested();

// The terminal has gone and the run ends: the SIGHUP that may follow says
// nothing new, and is ignored from now on so that it cannot break into the
// ending (the recovery save, the exit).
void ignoreFurtherHangUps();

// For tests: forgets a signal that has come.
void clearTerminationRequest();

}  // namespace platform
