/*
 * While it lives, a DOS handler holding its address keeps the latest device error, and the caller
 * asks errorAfter after each platform call.
 */
#include "services/device_error_trap.h"

#include "machine/dos/dos.h"
#include "machine/dos_error.h"
#include "machine/machine.h"

namespace services {

DeviceErrorTrap::DeviceErrorTrap(machine::Machine& machine)
    : machine_(machine), saved_(machine.dos().criticalErrorHandler()) {
    machine_.dos().setCriticalErrorHandler([this](const machine::dos::DeviceError& error) {
        record_ = error.code + 1;
        return machine::dos::CriticalAction::Ignore;
    });
}

DeviceErrorTrap::~DeviceErrorTrap() { machine_.dos().setCriticalErrorHandler(std::move(saved_)); }

std::uint16_t DeviceErrorTrap::errorAfter(std::uint16_t callError) const {
    // A device code of 2 is kept as 3 and comes back as 0x13 + 3 - 1 = 0x15.
    if (record_ != 0) return static_cast<std::uint16_t>(machine::dosCode::writeProtected + record_ - 1);
    return callError;
}

}  // namespace services
