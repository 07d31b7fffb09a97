/*
 * Checks the pacer that tells a host, at each of the program's polls, whether to look for input,
 * pass straight on or rest. It judges by the work counter handed in with the poll: a count that
 * stands still means an idle loop, a growing one a busy program that needs a look only now and
 * then. The pacer remembers earlier polls, so each case plays its polls in order on a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/poll_pacer.h"

namespace {

using host::PollPacer;
using Action = PollPacer::Action;

struct Poll {
    char kind;           // 'k' idle key poll, 'K' a key poll that finds a key or flushes, 'm' mouse
    std::uint64_t work;  // Machine::workDone at the poll
    std::int64_t atUs;
    Action want;
};

struct Case {
    const char* name;
    std::vector<Poll> polls;
};

// A key poll is compared with the last key poll, a mouse poll only with a mouse poll directly
// before it. In the first case the key poll at 300 us finds the work still at 5, as at 100 us, and
// rests, while the mouse polls between pass.
const Case cases[] = {
    {"the editor rests once a pass of its loop did nothing",
     {{'m', 5, 0, Action::Look},
      {'k', 5, 100, Action::Pass},
      {'m', 5, 200, Action::Pass},
      {'k', 5, 300, Action::Rest},
      {'m', 5, 400, Action::Pass},
      {'k', 5, 500, Action::Rest}}},
    {"an import that draws between polls never rests, and looks every 2 ms",
     {{'k', 1, 0, Action::Look},
      {'k', 2, 1, Action::Pass},
      {'k', 3, 1999, Action::Pass},
      {'k', 4, 2000, Action::Look},
      {'k', 5, 2500, Action::Pass},
      {'k', 6, 4100, Action::Look}}},
    {"a display band waits between its key polls, though not between its mouse and key poll",
     {{'m', 10, 0, Action::Look},
      {'k', 10, 10, Action::Pass},
      {'m', 11, 20000, Action::Look},
      {'k', 11, 20010, Action::Pass},
      {'m', 12, 40000, Action::Look},
      {'k', 12, 40010, Action::Pass}}},
    {"a loop that reads only the buttons rests from its second quiet poll",
     {{'m', 7, 0, Action::Look}, {'m', 7, 10, Action::Rest}, {'m', 7, 20, Action::Rest}}},
    {"a key poll between mouse polls ends the run of mouse polls",
     {{'m', 7, 0, Action::Look}, {'k', 7, 10, Action::Pass}, {'m', 7, 20, Action::Pass}, {'m', 7, 30, Action::Rest}}},
    {"polls that find a key or flush never rest",
     {{'K', 3, 0, Action::Look}, {'K', 3, 10, Action::Pass}, {'K', 3, 20, Action::Pass}, {'k', 3, 30, Action::Rest}}},
    {"work after a rest makes the next poll busy again",
     {{'k', 1, 0, Action::Look},
      {'k', 1, 10, Action::Rest},
      {'k', 2, 3000, Action::Look},
      {'k', 2, 3010, Action::Rest}}},
};

TEST(PollPacer, RestsOnlyWhenTheProgramDidNothingSinceItsLastPoll) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollPacer pacer(1);  // the clock read at every poll
        for (std::size_t i = 0; i < c.polls.size(); ++i) {
            const Poll& poll = c.polls[i];
            // The clock is handed over as a callable, so the pacer itself decides whether to read
            // it. It counts in nanoseconds, the table in microseconds.
            const auto now = [&] { return poll.atUs * 1000; };
            const Action got =
                poll.kind == 'm' ? pacer.mousePoll(poll.work, now) : pacer.keyPoll(poll.work, poll.kind == 'k', now);
            EXPECT_EQ(static_cast<int>(got), static_cast<int>(poll.want)) << "poll " << i;
        }
    }
}

TEST(PollPacer, AHostThatLookedForItsOwnReasonsWaitsTheIntervalAgain) {
    PollPacer pacer(1);
    std::int64_t nowNs = 0;
    const auto now = [&] { return nowNs; };
    EXPECT_EQ(pacer.keyPoll(1, true, now), Action::Look);
    // This restarts the 2 ms interval at 5 ms: the poll at 6 ms is too early and the one at 7 ms
    // is due. Counted from the first look at 0, the poll at 6 ms would have looked.
    pacer.looked(5'000'000);  // a wait read the input
    nowNs = 6'000'000;
    EXPECT_EQ(pacer.keyPoll(2, true, now), Action::Pass);
    nowNs = 7'000'000;
    EXPECT_EQ(pacer.keyPoll(3, true, now), Action::Look);
}

TEST(PollPacer, WhileTheProgramWorksTheClockIsReadOnlyEveryFewPolls) {
    PollPacer pacer(16);
    int clockReads = 0;
    std::int64_t nowNs = 0;
    const auto now = [&] {
        ++clockReads;
        return nowNs;
    };
    int looks = 0;
    for (std::uint64_t work = 1; work <= 1600; ++work) {
        nowNs += 1'000'000;  // a millisecond of work between polls
        if (pacer.keyPoll(work, true, now) == Action::Look) ++looks;
    }
    // One read in 16 polls makes 1600 / 16 = 100. The reads lie 16 ms apart, well over the 2 ms
    // interval, so each of them brings a look.
    EXPECT_EQ(clockReads, 100);
    EXPECT_EQ(looks, 100);
    // A poll with nothing done reads it to note when the rest began.
    EXPECT_EQ(pacer.keyPoll(1600, true, now), Action::Rest);
    EXPECT_EQ(clockReads, 101);
}

}  // namespace
