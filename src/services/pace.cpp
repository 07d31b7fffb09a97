#include "services/pace.h"

#include <cmath>

#include "machine/machine.h"

namespace services {

namespace {

constexpr std::int64_t linesPerUnit = 25;

}  // namespace

double slowerHeld(double delay) {
    delay += DelayStep;
    if (delay > DelayMax) delay = DelayMax;
    return delay;
}

double fasterHeld(double delay) {
    delay -= DelayStep;
    if (delay < DelayMin) delay = DelayMin;
    return delay;
}

double slowerWrapped(double delay) {
    delay += DelayStep;
    if (delay > DelayMax) delay = DelayMin;
    return delay;
}

double fasterWrapped(double delay) {
    delay -= DelayStep;
    if (delay < DelayMin) delay = DelayMax;
    return delay;
}

double heldInRange(double chosen) {
    if (chosen < DelayMin) return DelayMin;
    if (chosen > DelayMax) return DelayMax;
    return chosen;
}

double delayOfStep(int step) { return DelayMin + step * DelayStep; }

std::int16_t roundedDelayUnits(double delay) {
    // The default rounding mode rounds halves to the even neighbour; a value
    // beyond 16 bits (only a hand-edited settings file holds one) is held at the edge.
    const double rounded = std::nearbyint(delay);
    const double held = std::isnan(rounded) ? 0.0 : std::fmax(-32768.0, std::fmin(32767.0, rounded));
    return static_cast<std::int16_t>(held);
}

void waitDelayUnits(machine::Machine& machine, double delay) { RetraceDelay(machine, roundedDelayUnits(delay)); }

std::int64_t retraceDelayUnits(std::int16_t units) {
    const auto count = static_cast<std::uint16_t>(units);
    // One count more than asked: the first ends at the next blanking
    // interval, however little of the current line is left.
    return count == 0 ? 0 : count + 1;
}

std::int16_t retraceDelayFor(std::int64_t units) { return static_cast<std::int16_t>(units - 1); }

void RetraceDelay(machine::Machine& machine, std::int16_t units) {
    const std::int64_t count = retraceDelayUnits(units);
    if (count == 0) return;
    machine.waitScanLines(linesPerUnit * count);
}

std::int64_t delayUnitNs(const machine::Machine& machine) {
    return machine::scanLinesToNs(linesPerUnit, machine.scanRates());
}

std::int64_t retraceDelayNs(const machine::Machine& machine, std::int16_t units) {
    const std::int64_t count = retraceDelayUnits(units);
    return count == 0 ? 0 : machine::scanLinesToNs(linesPerUnit * count, machine.scanRates());
}

}  // namespace services
