#pragma once

namespace platform {

// How many files the process may have open at once (its soft
// RLIMIT_NOFILE), raised as far as wanted asks and the hard limit allows;
// gives the limit then in force.
long raiseOpenFileLimit(long wanted);

// The descriptors the process has open now.
int openDescriptorCount();

}  // namespace platform
