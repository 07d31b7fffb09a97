/*
 * Turns the program's paced waits into nanoseconds at the machine's current scan rates.
 */
#include "services/timing.h"

#include "machine/machine.h"

namespace services {

std::int64_t delayUnitNs(const machine::Machine& machine) { return machine::scanLinesToNs(25, machine.scanRates()); }

std::int64_t retraceDelayNs(const machine::Machine& machine, std::int16_t units) {
    // Taken as unsigned, so -1 counts as 65535 units and waits 65536; 4 waits 5 * 25 = 125 scan
    // lines.
    const auto count = static_cast<std::uint16_t>(units);
    return count == 0 ? 0 : machine::scanLinesToNs(25LL * (count + 1), machine.scanRates());
}

std::int64_t blockCopyNs(std::uint16_t count) { return machine::Machine::busTransferNs(count); }

std::int64_t machineClockNs(machine::Machine& machine) { return machine.nowNs(); }

}  // namespace services
