/*
 * Keeps a running record of the program's scroll rhythm and measures a block copy in picture rows.
 * A copy closes the step before it, saving what that step showed about delay and smoothing, and
 * opens a new one. A wait counts as smoothing until the step's first key poll and as delay after
 * it, so the order of calls decides the result.
 */
#include "machine/scroll_timeline.h"

#include "machine/framebuffer.h"

namespace machine {

int pictureRowsMoved(std::uint8_t mode, bool herculesGraphics, std::uint16_t segment, std::uint16_t sourceOffset,
                     std::uint16_t targetOffset) {
    // Text modes have no picture to move.
    const auto layout = framebufferLayout(mode, herculesGraphics);
    if (!layout || segment != layout->segment) return 0;
    if (sourceOffset <= targetOffset) return 0;
    const int distance = sourceOffset - targetOffset;
    // A move by whole bank rows moves every bank alike: each bank row holds
    // every banks-th picture row.
    if (distance % layout->bytesPerRow != 0) return 0;
    // With 80-byte rows in 2 banks, a distance of 160 is 2 bank rows, so 4 picture rows.
    return distance / layout->bytesPerRow * layout->banks();
}

void noteBlockCopy(ScrollTimeline& timeline, std::int64_t atNs, int rows, std::int64_t busNs) {
    // A step without a key poll leaves the older delay standing.
    if (timeline.polled) timeline.previousDelayNs = timeline.delayNs;
    if (timeline.steps > 0) {
        if (timeline.smoothingNs > 0) {
            // Smoothing, two steps without it, then smoothing again: stepsSinceSmoothing is 2, so
            // the interval is 3.
            if (timeline.lastSmoothingNs > 0) timeline.smoothingEvery = timeline.stepsSinceSmoothing + 1;
            timeline.lastSmoothingNs = timeline.smoothingNs;
            timeline.stepsSinceSmoothing = 0;
        } else {
            ++timeline.stepsSinceSmoothing;
        }
    }
    ++timeline.steps;
    timeline.last = {atNs, rows, busNs};
    timeline.smoothingNs = 0;
    timeline.delayNs = 0;
    timeline.polled = false;
    timeline.delayBegun = false;
    timeline.keyPollsSinceWait = 0;
}

void noteWait(ScrollTimeline& timeline, std::int64_t lengthNs) {
    if (lengthNs > 0) {
        if (timeline.polled) {
            timeline.delayNs += lengthNs;
            timeline.delayBegun = true;
        } else {
            timeline.smoothingNs += lengthNs;
        }
    }
    timeline.keyPollsSinceWait = 0;
}

void noteKeyPoll(ScrollTimeline& timeline) {
    timeline.polled = true;
    ++timeline.keyPollsSinceWait;
}

void noteModeSet(ScrollTimeline& timeline) { timeline = ScrollTimeline{}; }

}  // namespace machine
