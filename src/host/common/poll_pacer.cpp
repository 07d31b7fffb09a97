/*
 * Chooses between resting, looking and passing by comparing the work count with that of the
 * previous poll of the same kind, and the clock with the last look.
 */
#include "host/common/poll_pacer.h"

namespace host {

PollPacer::Action PollPacer::busyAction(std::int64_t nowNs) {
    if (nowNs - lastLookNs_ < lookIntervalNs) return Action::Pass;
    lastLookNs_ = nowNs;
    return Action::Look;
}

PollPacer::Action PollPacer::keyPoll(std::uint64_t workDone, std::int64_t nowNs, bool idle) {
    // A key poll breaks the run of mouse polls, so a loop alternating the two never rests in
    // mousePoll.
    mousePollsInARow_ = 0;
    const bool quiet = workDone == workAtKeyPoll_;
    workAtKeyPoll_ = workDone;
    if (quiet && idle) {
        lastLookNs_ = nowNs;
        return Action::Rest;
    }
    return busyAction(nowNs);
}

PollPacer::Action PollPacer::mousePoll(std::uint64_t workDone, std::int64_t nowNs) {
    ++mousePollsInARow_;
    const bool quiet = workDone == workAtMousePoll_;
    workAtMousePoll_ = workDone;
    if (quiet && mousePollsInARow_ >= 2) {
        lastLookNs_ = nowNs;
        return Action::Rest;
    }
    return busyAction(nowNs);
}

}  // namespace host
