#pragma once

#include <cstdint>

namespace machine {
class Machine;
}

// How long the paced waits and the block copy take on the machine, for the
// parts that plan a speed ahead instead of waiting it out.
namespace services {

// One delay unit: 25 scan lines of the adapter's current mode.
std::int64_t delayUnitNs(const machine::Machine& machine);
// What RetraceDelay(units) waits: nothing for 0, else units + 1 delay units.
std::int64_t retraceDelayNs(const machine::Machine& machine, std::int16_t units);
std::int64_t blockCopyNs(std::uint16_t count);
// The machine's clock: nanoseconds since it was switched on.
std::int64_t machineClockNs(machine::Machine& machine);

}  // namespace services
