/*
 * Turns the machine's wait and block-copy lengths into the roll's pace, and that pace plus the
 * progress the band loop records into elapsed and remaining time. The work goes from waits to one
 * band, from bands to one line, and from lines to the rest of the script. Everything is computed
 * afresh from the const program, so a changed delay shows in the next report.
 */
#include "display/display_report.h"

#include <algorithm>
#include <cmath>

#include "program/program.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/pace.h"
#include "services/timing.h"

namespace display {

using services::AdapterKind;

namespace {

constexpr int glyphRows = 42;
constexpr double nsPerSecond = 1e9;

// As the band loop counts them, from 1 to 42 by the band step: a step of 0
// stays on the first band for ever, a negative one draws none.
std::optional<int> bandsPerLine(AdapterKind adapter, std::int16_t drawSize) {
    const int step = bandStep(adapter, drawSize);
    if (step == 0) return std::nullopt;
    if (step < 0) return 0;
    // Rounds up, since a last partial step still draws a band: step 4 gives (42 + 3) / 4 = 11, for
    // rows 1, 5 ... 41.
    return (glyphRows + step - 1) / step;
}

}  // namespace

RollPace rollPace(const program::Program& program) { return rollPaceAt(program, program.settings.defaultDelay); }

RollPace rollPaceAt(const program::Program& program, double delayUnits) {
    const machine::Machine& machine = program.machine;
    const program::Settings& settings = program.settings;
    const bool hercules = program.adapter == AdapterKind::Hercules;
    const services::DisplayGeometry& geometry = services::displayGeometry(program.adapter);
    const double smoothing =
        static_cast<double>(services::retraceDelayNs(machine, settings.smoothingFactor)) / nsPerSecond;
    double band = static_cast<double>(services::retraceDelayNs(machine, roundedDelayUnits(delayUnits)) +
                                      services::blockCopyNs(geometry.scrollCopyLength)) /
                  nsPerSecond;
    // The band loop makes this wait after every scroll on Hercules but once a line elsewhere, so
    // it must be counted in only one of the two sums.
    if (hercules) band += smoothing;
    const std::optional<int> bands = bandsPerLine(program.adapter, settings.drawSize);
    // Zero bands also stands for a negative draw size; only the empty lineSeconds tells the two
    // apart.
    if (!bands) return {band, 0, std::nullopt};
    return {band, *bands, *bands * band + (hercules ? 0.0 : smoothing)};
}

DisplayReport displayReport(const program::Program& program) {
    const program::DisplayProgress& progress = program.display.progress;
    DisplayReport report;
    if (!progress.running) return report;
    report.running = true;
    report.paused = progress.paused;
    report.atEnd = progress.atEnd;
    report.drawRow = progress.drawRow;
    if (progress.readingRow > 0) report.readingRow = progress.readingRow;
    if (progress.countdown > 0) report.countdown = progress.countdown;
    report.rollSeconds =
        static_cast<double>(services::machineClockNs(program.machine) - progress.startNs) / nsPerSecond;
    if (progress.atEnd) {
        report.remainingSeconds = 0.0;
        return report;
    }
    const RollPace pace = rollPace(program);
    // Without a line length the remaining time stays empty, while the fields set above still hold.
    if (!pace.lineSeconds) return report;
    // The band being drawn still has its wait and its scroll to come.
    const int bandIndex = (progress.bandRow - 1) / std::max(bandStep(program.adapter, program.settings.drawSize), 1);
    // On Hercules, bandRow 41 is index 10 of 11, which leaves one band.
    const int bandsLeft = pace.bandsPerLine > 0 ? std::max(pace.bandsPerLine - bandIndex, 1) : 0;
    // What a line takes beyond its bands: the smoothing wait, or nothing on Hercules.
    const double rest = *pace.lineSeconds - pace.bandsPerLine * pace.bandSeconds;
    const int linesAfter = std::max(progress.lastRow - progress.drawRow, 0);
    report.remainingSeconds = bandsLeft * pace.bandSeconds + rest + linesAfter * *pace.lineSeconds;
    return report;
}

}  // namespace display
