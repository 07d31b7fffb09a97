#pragma once

#include <cstdint>

namespace machine {
class Machine;
}

// What the block copy costs on the machine, and the machine's clock, for the
// parts that plan a speed ahead instead of waiting it out. The paced wait
// itself is in services/pace.h.
namespace services {

std::int64_t blockCopyNs(std::uint16_t count);
// The machine's clock: nanoseconds since it was switched on.
std::int64_t machineClockNs(machine::Machine& machine);

}  // namespace services
