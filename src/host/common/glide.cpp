#include "host/common/glide.h"

#include <algorithm>
#include <cmath>

namespace host {

int glideShiftPx(const GlideInput& input) {
    if (input.standing || input.stepRows <= 0 || input.periodNs <= 0 || !(input.pixelsPerRow > 0)) return 0;
    const std::int64_t elapsed = input.nowNs - input.lastStepNs;
    if (elapsed >= input.periodNs) return 0;
    const double stepPx = input.stepRows * input.pixelsPerRow;
    // Whole pixels only; never more than the step, or the picture would lag
    // further than the framebuffer's previous position.
    const int wholeStepPx = static_cast<int>(std::floor(stepPx));
    const double due =
        1.0 - static_cast<double>(std::max<std::int64_t>(elapsed, 0)) / static_cast<double>(input.periodNs);
    const int shift = static_cast<int>(std::floor(stepPx * due + 0.5));
    return std::clamp(shift, 0, std::min(wholeStepPx, std::max(input.ceilingPx, 0)));
}

std::int64_t expectedStepPeriodNs(const machine::ScrollTimeline& timeline) {
    if (timeline.steps == 0) return 0;
    std::int64_t smoothing = timeline.smoothingNs;
    // Before the step's first poll a smoothing wait may still come: it comes
    // on the step the pattern of the lines before says.
    if (!timeline.polled && smoothing == 0 && timeline.smoothingEvery > 0 &&
        timeline.stepsSinceSmoothing + 1 == timeline.smoothingEvery) {
        smoothing = timeline.lastSmoothingNs;
    }
    const std::int64_t delay = timeline.delayBegun ? timeline.delayNs : timeline.previousDelayNs;
    return timeline.last.busNs + smoothing + delay;
}

bool displayStands(const machine::ScrollTimeline& timeline) {
    return timeline.steps == 0 || timeline.keyPollsSinceWait >= 2;
}

int nextGlideShift(GlideState& state, const machine::ScrollTimeline& timeline, std::int64_t nowNs, bool graphics,
                   double pixelsPerRow) {
    // A mode set starts the count again, so the step is known by its time too.
    if (state.step != timeline.steps || state.stepNs != timeline.last.atNs) {
        state = {timeline.steps, timeline.last.atNs, std::numeric_limits<int>::max()};
    }
    GlideInput input;
    input.nowNs = nowNs;
    input.lastStepNs = timeline.last.atNs;
    input.periodNs = expectedStepPeriodNs(timeline);
    input.stepRows = timeline.last.rows;
    input.pixelsPerRow = pixelsPerRow;
    input.standing = !graphics || displayStands(timeline);
    input.ceilingPx = state.shownPx;
    state.shownPx = glideShiftPx(input);
    return state.shownPx;
}

}  // namespace host
