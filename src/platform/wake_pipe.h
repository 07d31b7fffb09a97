#pragma once

namespace platform {

// A pipe that wakes a host blocked in poll(2) on it: a signal handler (or
// another thread) writes a byte, the host drains it and looks at what came.
// Without it a signal that lands just before the host blocks would be seen
// only when something else woke it. One per process.
//
// The read end, made on the first call (-1 if no pipe could be made).
int wakeFd();
// Async-signal-safe and thread-safe; does nothing before wakeFd() was called.
void wakeHost() noexcept;
// Empties the pipe after a wake-up.
void drainWakes();

}  // namespace platform
