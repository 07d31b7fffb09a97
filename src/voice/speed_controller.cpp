#include "voice/speed_controller.h"

#include <algorithm>
#include <cmath>

#include "services/pace.h"

namespace voice {

namespace {

// The band's wait at this delay, as the paced wait counts it.
double waitSeconds(double delay, const BandTiming& timing) {
    return static_cast<double>(services::retraceDelayUnits(services::roundedDelayUnits(delay))) * timing.unitSeconds;
}

}  // namespace

double lineSecondsAt(double delay, const BandTiming& timing) {
    return timing.bandsPerLine * (waitSeconds(delay, timing) + timing.bandSeconds) + timing.lineSeconds;
}

double delayForSpeed(double linesPerSecond, const BandTiming& timing) {
    using services::DelayMax;
    using services::DelayMin;
    using services::DelayStep;
    if (!(linesPerSecond > 0)) return DelayMax;
    const double wanted = 1.0 / linesPerSecond;
    // A hundred and one steps: trying each is simpler than inverting the
    // wait's step at 0 and costs nothing beside a band.
    double best = DelayMin;
    for (double delay = DelayMin; delay <= DelayMax; delay += DelayStep) {
        if (std::abs(lineSecondsAt(delay, timing) - wanted) < std::abs(lineSecondsAt(best, timing) - wanted)) {
            best = delay;
        }
    }
    return best;
}

Pace paceFor(const Following& following, const BandTiming& timing) {
    const double behind = following.spokenLine - following.displayLine;
    if (behind > redrawLines && following.placed) return {false, services::DelayMin, true};
    if (behind > catchUpLines) return {false, services::DelayMin};
    if (behind < -holdAheadLines) return {true, services::DelayMax};
    const bool silent = following.silentSeconds >= holdAfterSilentSeconds;
    if (silent && behind <= levelLines) return {true, services::DelayMax};
    // The speaker's pace counts while they go on; as they stop (or talk of
    // something else) only the gap to close is left.
    const double going = std::clamp(1.0 - (following.stillSeconds - paceFadeStartSeconds) / paceFadeSeconds, 0.0, 1.0);
    const double speed = following.linesPerSecond * going + correctionPerSecond * behind;
    // Slower than half the slowest speed is nearer to standing still.
    if (speed < 0.5 / lineSecondsAt(services::DelayMax, timing)) return {true, services::DelayMax};
    return {false, delayForSpeed(speed, timing)};
}

}  // namespace voice
