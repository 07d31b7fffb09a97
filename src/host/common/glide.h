#pragma once

#include <cstdint>
#include <limits>

#include "machine/scroll_timeline.h"

// The glide: between two scroll steps of the rolling display a host shows
// the picture lower by the part of the step still to come, so that it moves
// by whole screen pixels every frame instead of by a whole step every band.
// The picture shown lags the framebuffer by at most one step, and is the
// framebuffer exactly whenever the display stands.
namespace host {

struct GlideInput {
    std::int64_t nowNs = 0;
    std::int64_t lastStepNs = 0;  // when the framebuffer last moved
    std::int64_t periodNs = 0;    // from that step to the next one expected
    int stepRows = 0;             // framebuffer rows the step moved
    double pixelsPerRow = 1;      // screen pixel rows per framebuffer row
    bool standing = false;        // paused, at the end, in a text mode
    // The shift shown earlier in the same step: the picture never moves back.
    int ceilingPx = std::numeric_limits<int>::max();
};

// How many screen pixels lower than the framebuffer the picture is shown now,
// in the framebuffer's own orientation (a host that flips the picture moves
// it the other way on screen). 0 to the step's whole screen pixels.
int glideShiftPx(const GlideInput& input);

// The time from the last step to the next that the program's timeline
// gives: the copy's bus time, the smoothing wait when one belongs to the step
// (learnt from the lines before), and the delay (the last one until the
// step's own begins).
std::int64_t expectedStepPeriodNs(const machine::ScrollTimeline& timeline);

// Whether the program stands rather than rolls: no step yet, or it polls the
// keyboard with no wait between.
bool displayStands(const machine::ScrollTimeline& timeline);

// A host's glide from frame to frame: the step it showed last and the shift,
// so that the picture never moves back within a step.
struct GlideState {
    std::uint64_t step = 0;
    std::int64_t stepNs = 0;
    int shownPx = 0;
};

// The shift to show at nowNs for a graphics picture scaled by pixelsPerRow;
// graphics false (a text mode) gives 0. Updates state.
int nextGlideShift(GlideState& state, const machine::ScrollTimeline& timeline, std::int64_t nowNs, bool graphics,
                   double pixelsPerRow);

}  // namespace host
