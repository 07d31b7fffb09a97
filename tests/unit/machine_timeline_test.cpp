// The machine's timeline on a real clock, played on a virtual one whose
// sleeps wake late as a loaded machine's do: lost time is made up over the
// waits that follow, none shorter than half its length.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "machine/machine.h"
#include "support/virtual_frontend.h"

namespace {

constexpr std::int64_t ms = 1'000'000;

class LateClock : public test::VirtualFrontend {
public:
    LateClock() { catchUpNs = 250 * ms; }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override {
        const auto late = lateness.find(sleeps);
        VirtualFrontend::sleepUntil(machine, deadlineNs);
        now += late == lateness.end() ? 0 : late->second;
    }

    std::map<int, std::int64_t> lateness;  // sleep number to how late it wakes
};

struct WaitRun {
    std::vector<std::int64_t> lengths;  // each wait's time, from call to return
    std::int64_t total = 0;
};

// waits of 10 ms, with `work` of the program's own between them.
WaitRun runWaits(LateClock& clock, machine::Machine& machine, int count, std::int64_t work = 0) {
    WaitRun run;
    const std::int64_t start = clock.now;
    for (int i = 0; i < count; ++i) {
        clock.now += work;
        const std::int64_t before = clock.now;
        machine.waitNs(10 * ms);
        run.lengths.push_back(clock.now - before);
    }
    run.total = clock.now - start;
    return run;
}

machine::MachineConfig config() {
    machine::MachineConfig c;
    c.workingDirectory = "/";
    return c;
}

TEST(MachineTimeline, ALateWakeUpIsMadeUpOverTheNextWaitsNoneShorterThanHalf) {
    struct Case {
        const char* name;
        std::map<int, std::int64_t> lateness;
        std::int64_t work;
    };
    const Case cases[] = {
        {"one wake-up 30 ms late", {{10, 30 * ms}}, 0},
        {"every fourth wake-up 8 ms late", {{3, 8 * ms}, {7, 8 * ms}, {11, 8 * ms}, {15, 8 * ms}, {19, 8 * ms}}, 0},
        {"late wake-ups and drawing between the waits", {{5, 12 * ms}, {6, 12 * ms}}, 2 * ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LateClock clock;
        clock.lateness = c.lateness;
        machine::Machine machine(config(), clock);
        clock.now = 5 * ms;  // the timeline starts with the first wait
        machine.waitNs(10 * ms);
        const WaitRun run = runWaits(clock, machine, 100, c.work);
        // The run keeps the model's pace: 100 waits of 10 ms.
        EXPECT_EQ(run.total, 100 * 10 * ms);
        for (std::size_t i = 0; i < run.lengths.size(); ++i) {
            EXPECT_GE(run.lengths[i], 5 * ms - c.work) << "wait " << i;
        }
    }
}

TEST(MachineTimeline, TimeTooLongLostOrSpentWaitingForAPersonIsNotMadeUp) {
    {
        SCOPED_TRACE("a stall of a second");
        LateClock clock;
        clock.lateness = {{10, 1000 * ms}};
        machine::Machine machine(config(), clock);
        const WaitRun run = runWaits(clock, machine, 100);
        EXPECT_EQ(run.total, 100 * 10 * ms + 1000 * ms);
    }
    {
        SCOPED_TRACE("the program polled for keys between two waits");
        LateClock clock;
        machine::Machine machine(config(), clock);
        machine.waitNs(10 * ms);
        clock.now += 100 * ms;  // a person's pause, polling all along
        machine.readKeyWord(false);
        machine.readKeyWord(false);
        const std::int64_t before = clock.now;
        machine.waitNs(10 * ms);
        EXPECT_EQ(clock.now - before, 10 * ms);
    }
    {
        SCOPED_TRACE("one poll between two waits is a display band's own");
        LateClock clock;
        machine::Machine machine(config(), clock);
        machine.waitNs(10 * ms);
        clock.now += 30 * ms;
        machine.readKeyWord(false);
        const std::int64_t before = clock.now;
        machine.waitNs(10 * ms);
        EXPECT_EQ(clock.now - before, 5 * ms);
    }
    {
        SCOPED_TRACE("a virtual clock counts every wait from now");
        LateClock clock;
        clock.catchUpNs = 0;
        clock.lateness = {{3, 30 * ms}};
        machine::Machine machine(config(), clock);
        const WaitRun run = runWaits(clock, machine, 10);
        EXPECT_EQ(run.total, 10 * 10 * ms + 30 * ms);
    }
}

}  // namespace
