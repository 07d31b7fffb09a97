#pragma once

#include <cstdint>

namespace machine {
class Machine;
}

// How long the paced waits and the block copy take on the machine, for the
// parts that plan a speed ahead instead of waiting it out.
namespace services {

// The display's speed is its wait per scroll step, from DelayMin to DelayMax
// delay units in steps of DelayStep, wherever it is changed: the speed keys,
// the configuration dialog, the voice.
inline constexpr double DelayStep = 5;
inline constexpr double DelayMin = 0;
inline constexpr double DelayMax = 500;

// One delay unit: 25 scan lines of the adapter's current mode.
std::int64_t delayUnitNs(const machine::Machine& machine);
// What RetraceDelay(units) waits: nothing for 0, else units + 1 delay units.
std::int64_t retraceDelayNs(const machine::Machine& machine, std::int16_t units);
std::int64_t blockCopyNs(std::uint16_t count);
// The machine's clock: nanoseconds since it was switched on.
std::int64_t machineClockNs(machine::Machine& machine);

}  // namespace services
