/*
 * Hands transfer cost and clock requests to the machine, both answers in nanoseconds.
 */
#include "services/timing.h"

#include "machine/machine.h"

namespace services {

std::int64_t blockCopyNs(std::uint16_t count) { return machine::Machine::busTransferNs(count); }

std::int64_t machineClockNs(machine::Machine& machine) { return machine.nowNs(); }

}  // namespace services
