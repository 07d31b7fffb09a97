#pragma once

#include <cstdint>

#include "machine/frontend.h"
#include "machine/machine.h"

namespace test {

// A frontend for unit tests: a virtual clock that only waits move, and a
// count of bells. Polls cost nothing and feed nothing.
class VirtualFrontend : public machine::Frontend {
public:
    std::int64_t nowNs() override { return now; }
    void sleepUntil(machine::Machine&, std::int64_t deadlineNs) override {
        if (deadlineNs > now) now = deadlineNs;
        ++sleeps;
    }
    void keyPoll(machine::Machine&, bool) override {}
    void mousePoll(machine::Machine&) override {}
    void bell(machine::Machine&) override { ++bells; }

    std::int64_t now = 0;
    int sleeps = 0;
    int bells = 0;
};

// A machine with a virtual clock, for tests of the machine and the services.
struct TestMachine {
    explicit TestMachine(machine::Adapter adapter = machine::Adapter::Vga) : machine(config(adapter), frontend) {}
    static machine::MachineConfig config(machine::Adapter adapter) {
        machine::MachineConfig c;
        c.adapter = adapter;
        c.workingDirectory = "/";
        return c;
    }
    VirtualFrontend frontend;
    machine::Machine machine;
};

}  // namespace test
