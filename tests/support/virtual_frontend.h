#pragma once

#include <cstdint>

#include "machine/frontend.h"
#include "machine/machine.h"

namespace test {

// The one virtual clock of the tests and the benchmarks: waits move it to
// their deadline, and each poll by pollCostNs (none unless asked for; the
// headless host's polls cost 10 microseconds). A test that acts at the
// polls or the waits derives from it and calls these first.
class VirtualFrontend : public machine::Frontend {
public:
    explicit VirtualFrontend(std::int64_t pollCost = 0) : pollCostNs(pollCost) {}

    std::int64_t nowNs() override { return now; }
    void sleepUntil(machine::Machine&, std::int64_t deadlineNs) override {
        if (deadlineNs > now) now = deadlineNs;
        ++sleeps;
    }
    void keyPoll(machine::Machine&, bool) override { now += pollCostNs; }
    void mousePoll(machine::Machine&) override { now += pollCostNs; }
    void bell(machine::Machine&) override { ++bells; }
    std::int64_t timelineCatchUpNs() const override { return catchUpNs; }

    // What the headless host's polls cost.
    static constexpr std::int64_t headlessPollCostNs = 10'000;

    std::int64_t now = 0;
    std::int64_t pollCostNs;
    // How far behind its timeline the program may make up time (a real clock's).
    std::int64_t catchUpNs = 0;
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
