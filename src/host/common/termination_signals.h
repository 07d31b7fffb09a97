#pragma once

namespace host {

// SIGTERM, SIGHUP and SIGINT only set a flag; a visible host checks it at
// every poll and wait and ends the run, saving the script first.
void installTerminationSignals();
// The signal that asked the program to end, or 0.
int pendingTerminationSignal();

}  // namespace host
