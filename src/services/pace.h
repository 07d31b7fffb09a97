#pragma once

#include <cstdint>

namespace machine {
class Machine;
}

// The display's pace: its delay (the wait per scroll step, in delay units),
// the range and step of every change to it, and the paced wait that turns
// a delay into time. The speed keys, the configuration dialog, the voice
// and the remote all change the delay through the rules here.
namespace services {

inline constexpr double DelayStep = 5;
inline constexpr double DelayMin = 0;    // fastest
inline constexpr double DelayMax = 500;  // slowest

// The speed keys and buttons: a step at a time, held at the bound they
// reach. A delay already past the other bound (from a hand-edited settings
// file) moves a step and is not pulled into range.
double slowerHeld(double delay);
double fasterHeld(double delay);
// The configuration dialog: a step at a time, and a step past one bound
// comes round to the other (0 - 5 gives 500, 500 + 5 gives 0).
double slowerWrapped(double delay);
double fasterWrapped(double delay);
// The voice and the remote: the delay they chose, held within DelayMin to
// DelayMax.
double heldInRange(double chosen);
// The delay a number of steps slower than the fastest, as the speed keys
// reach it from there.
double delayOfStep(int step);

// The delay as the wait takes it: rounded to the nearest whole unit, halves
// to the even one; a value beyond 16 bits is held at the edge.
std::int16_t roundedDelayUnits(double delay);
// The wait of a delay: RetraceDelay of the rounded units.
void waitDelayUnits(machine::Machine& machine, double delay);

// What RetraceDelay(units) waits, in delay units: nothing for 0, else
// units + 1, with units read as an unsigned 16-bit count.
std::int64_t retraceDelayUnits(std::int16_t units);
// The argument of RetraceDelay that waits a whole number of units (2 or more).
std::int16_t retraceDelayFor(std::int64_t units);

// Waits the given number of delay units (see retraceDelayUnits), each 25
// scan lines of the adapter's current mode.
void RetraceDelay(machine::Machine& machine, std::int16_t units);
// One delay unit, and what RetraceDelay(units) waits, in nanoseconds.
std::int64_t delayUnitNs(const machine::Machine& machine);
std::int64_t retraceDelayNs(const machine::Machine& machine, std::int16_t units);

}  // namespace services
