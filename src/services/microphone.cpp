#include "services/microphone.h"

#include "machine/machine.h"

namespace services {

bool microphoneFitted(const machine::Machine& machine) { return machine.hasMicrophone(); }

void listen(machine::Machine& machine, std::vector<std::int16_t>& samples) { machine.listen(samples); }

int microphoneRate() { return machine::microphoneRate; }

}  // namespace services
