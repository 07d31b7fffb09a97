// What runProgramOn gives a run besides its host: observers that see every
// wait and poll (the server publishes from them), and sources whose keys
// reach the program through the host's key queue and whose steering is set
// at each key poll.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/common/run_observer.h"
#include "host/common/run_program.h"
#include "host/headless/headless_frontend.h"
#include "program/program.h"
#include "support/headless_options.h"
#include "support/listed_input.h"
#include "support/tape_run.h"

namespace {

// All tallies start at zero. A key poll that is idle is counted twice, in keyPolls and in
// idleKeyPolls, while withoutProgram is shared by waits, key polls and mouse polls.
struct Counts {
    int waits = 0;
    int keyPolls = 0;
    int idleKeyPolls = 0;
    int mousePolls = 0;
    int withoutProgram = 0;
};

// Each override hands note() the tally that belongs to it, so the look at the moment's program is
// made in one place for all of them.
class CountingObserver : public host::RunObserver {
public:
    void beforeWait(const host::RunMoment& moment) override { note(moment, counts.waits); }
    void atKeyPoll(const host::RunMoment& moment, bool idle) override {
        note(moment, counts.keyPolls);
        if (idle) ++counts.idleKeyPolls;
    }
    void atMousePoll(const host::RunMoment& moment) override { note(moment, counts.mousePolls); }
    Counts counts;

private:
    // The tally comes in by reference, so the increment lands in the caller's field of counts. A
    // null program is only counted here, and the test judges the total after the run.
    void note(const host::RunMoment& moment, int& count) {
        ++count;
        if (!moment.program) ++counts.withoutProgram;
    }
};

// Drive C is mapped to the test's own temporary directory.
host::HostOptions optionsIn(const test::TempDir& dir) {
    return test::headlessOptions(dir, {"--drive", "C=" + dir.path().string()});
}

TEST(RunObservers, SeeEveryWaitAndPollOfTheRunWithTheProgram) {
    test::TempDir dir;
    CountingObserver observer;
    host::RunContext context = host::tapeRun("text Hello\nkey F3\nwait 500\nkey Esc\nstate s.json\n");
    // The context holds the observer's address, so the observer has to outlive the run. It is
    // declared before the context for that reason.
    context.observers = {&observer};
    std::ostringstream diagnostics;
    host::headless::HeadlessFrontend frontend(context, dir.path(), diagnostics);
    EXPECT_EQ(host::runProgramOn(frontend, optionsIn(dir), context, diagnostics), 0) << diagnostics.str();
    EXPECT_GT(observer.counts.waits, 0);
    // Strictly greater, because idle polls are in both tallies: equal numbers would mean that no
    // poll was other than idle.
    EXPECT_GT(observer.counts.keyPolls, observer.counts.idleKeyPolls);
    EXPECT_GT(observer.counts.idleKeyPolls, 0);
    EXPECT_GT(observer.counts.mousePolls, 0);
    EXPECT_EQ(observer.counts.withoutProgram, 0) << "the program is there from its start to its end";
    EXPECT_NE(dir.read("s.json").find("\"screen\":\"editor\""), std::string::npos) << dir.read("s.json");
}

TEST(RunObservers, ASourcesKeysReachTheProgramAndItsSteeringIsSet) {
    test::TempDir dir;
    // Esc, then N to "Save First? (Y/N/Esc)": the program ends by itself.
    test::ListedInput network({0x011B, 0x316E},
                              [](program::Program& program) { program.display.steering.countdownSeconds = 5; });
    // No tape is set here, so the keys come from the listed source. In each code the low byte is
    // the character: 0x1B is Esc and 0x6E is n.
    host::RunContext context;
    context.inputSources = {&network};
    std::ostringstream diagnostics;
    host::headless::HeadlessFrontend frontend(context, dir.path(), diagnostics);
    EXPECT_EQ(host::runProgramOn(frontend, optionsIn(dir), context, diagnostics), 0) << diagnostics.str();
    EXPECT_FALSE(network.keysWaiting());
    EXPECT_GT(network.steered, 0);
    EXPECT_FALSE(network.woken) << "the wake is taken away when the run ends";
}

}  // namespace
