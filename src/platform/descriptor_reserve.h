#pragma once

namespace platform {

// A few descriptors held from the start of a run that lets clients open
// descriptors of their own (the server), and given back just before an
// emergency save, so that the save always has some to open its folder and
// file with, however many the clients took.
inline constexpr int reservedDescriptors = 8;

// Takes the reserve (again, after it was given back); harmless when held.
void reserveDescriptors();

// Gives the reserve back; harmless when none is held.
void releaseDescriptorReserve();

}  // namespace platform
