#pragma once

#include <cstdint>

#include "machine/dos/device_errors.h"

namespace machine {
class Machine;
}

namespace services {

// The program's critical-error handler for the length of one disk service:
// installed on construction in place of the one before, put back on every
// way out. A device error is recorded (code plus 1, so that code 0 counts)
// and answered with ignore, so DOS shows no prompt.
class DeviceErrorTrap {
public:
    explicit DeviceErrorTrap(machine::Machine& machine);
    ~DeviceErrorTrap();
    DeviceErrorTrap(const DeviceErrorTrap&) = delete;
    DeviceErrorTrap& operator=(const DeviceErrorTrap&) = delete;

    // After a platform call: the error it counts as. A recorded device error
    // wins over what the call itself returned (0x13 plus the device code).
    std::uint16_t errorAfter(std::uint16_t callError) const;

private:
    machine::Machine& machine_;
    machine::dos::CriticalErrorHandler saved_;
    int record_ = 0;
};

}  // namespace services
