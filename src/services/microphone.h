#pragma once

#include <cstdint>
#include <vector>

namespace machine {
class Machine;
}

// The microphone the host may have connected to the machine.
namespace services {

// Appends the 16-bit mono samples heard since the last call.
void listen(machine::Machine& machine, std::vector<std::int16_t>& samples);

}  // namespace services
