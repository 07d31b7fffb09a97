#pragma once

#include <cstdint>

namespace machine {

// How the picture has been moving, for a host that shows the movement
// between the program's scroll steps instead of in them. The machine notes
// the block copies, waits and key polls the program makes; the program never
// reads any of it.
//
// A rolling display repeats one pattern per step: a block copy moves the
// picture up (and costs its bus time), a wait may follow at once (the
// smoothing wait, once a line or once a band), the next band is drawn, the
// keyboard is polled once, and the wait that follows the poll (the delay)
// ends when the next copy begins. Two key polls with no wait between mean the
// program stands: a pause, the end of the text, or a screen that waits for a key.
struct ScrollStep {
    std::int64_t atNs = 0;   // when the bytes moved, on the program's timeline
    int rows = 0;            // picture rows moved up; 0 for a copy that moves no picture
    std::int64_t busNs = 0;  // the bus time of the copy
};

struct ScrollTimeline {
    std::uint64_t steps = 0;  // copies since the last mode set
    ScrollStep last;
    // The step in progress: the waits begun since the copy, before and after
    // the first key poll.
    std::int64_t smoothingNs = 0;
    std::int64_t delayNs = 0;
    bool polled = false;
    bool delayBegun = false;
    // The steps before, from which the one in progress is foreseen.
    std::int64_t previousDelayNs = 0;
    std::int64_t lastSmoothingNs = 0;  // the most recent step's smoothing that had one
    int stepsSinceSmoothing = 0;       // whole steps since that one
    int smoothingEvery = 0;            // steps from one smoothing to the next; 0 until seen twice
    int keyPollsSinceWait = 0;
};

// What the copy of count bytes from source to target offset, both in
// segment, does to the picture of the current mode: the rows it moves up,
// or 0 when it is no whole-row upward move of the visible framebuffer.
// mode is the BIOS mode, herculesGraphics the card's own graphics.
int pictureRowsMoved(std::uint8_t mode, bool herculesGraphics, std::uint16_t segment, std::uint16_t sourceOffset,
                     std::uint16_t targetOffset);

// The notes the machine makes, in the order the program acts.
void noteBlockCopy(ScrollTimeline& timeline, std::int64_t atNs, int rows, std::int64_t busNs);
void noteWait(ScrollTimeline& timeline, std::int64_t lengthNs);
void noteKeyPoll(ScrollTimeline& timeline);
void noteModeSet(ScrollTimeline& timeline);

}  // namespace machine
