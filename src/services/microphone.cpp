/*
 * Hands the caller's sample vector straight to the machine to extend.
 */
#include "services/microphone.h"

#include "machine/machine.h"

namespace services {

void listen(machine::Machine& machine, std::vector<std::int16_t>& samples) { machine.listen(samples); }

}  // namespace services
