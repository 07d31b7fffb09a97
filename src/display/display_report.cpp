#include "display/display_report.h"

#include <algorithm>
#include <cmath>

#include "app/program.h"
#include "services/graphics.h"

namespace display {

using services::AdapterKind;

namespace {

constexpr int glyphRows = 42;
constexpr double nsPerSecond = 1e9;

// The delay as the band loop uses it: rounded half to even, held in 16 bits.
std::int16_t delayUnits(double delay) {
    const double rounded = std::nearbyint(delay);
    return static_cast<std::int16_t>(std::isnan(rounded) ? 0.0 : std::fmax(-32768.0, std::fmin(32767.0, rounded)));
}

// As the band loop counts them: a draw size of 0 stays on the first band for
// ever, a negative one draws none.
std::optional<int> bandsPerLine(AdapterKind adapter, std::int16_t drawSize) {
    switch (adapter) {
    case AdapterKind::Cga: return 21;
    case AdapterKind::Hercules: return 11;
    case AdapterKind::Vga:
    case AdapterKind::Ega: break;
    }
    if (drawSize == 0) return std::nullopt;
    if (drawSize < 0) return 0;
    return (glyphRows + drawSize - 1) / drawSize;
}

int bandStep(AdapterKind adapter, std::int16_t drawSize) {
    switch (adapter) {
    case AdapterKind::Cga: return 2;
    case AdapterKind::Hercules: return 4;
    case AdapterKind::Vga:
    case AdapterKind::Ega: break;
    }
    return drawSize > 0 ? drawSize : 1;
}

}  // namespace

RollPace rollPace(const app::Program& program) {
    const machine::Machine& machine = program.machine;
    const settings::Settings& settings = program.settings;
    const bool hercules = program.adapter == AdapterKind::Hercules;
    const services::DisplayGeometry& geometry = services::displayGeometry(program.adapter);
    const double smoothing = static_cast<double>(services::retraceDelayNs(machine, settings.smoothingFactor)) / nsPerSecond;
    double band = static_cast<double>(services::retraceDelayNs(machine, delayUnits(settings.defaultDelay)) +
                                      services::blockCopyNs(geometry.scrollCopyLength)) /
                  nsPerSecond;
    if (hercules) band += smoothing;
    const std::optional<int> bands = bandsPerLine(program.adapter, settings.drawSize);
    if (!bands) return {band, 0, std::nullopt};
    return {band, *bands, *bands * band + (hercules ? 0.0 : smoothing)};
}

DisplayReport displayReport(const app::Program& program) {
    const DisplayProgress& progress = program.display.progress;
    DisplayReport report;
    if (!progress.running) return report;
    report.running = true;
    report.paused = progress.paused;
    report.atEnd = progress.atEnd;
    report.drawRow = progress.drawRow;
    report.rollSeconds =
        static_cast<double>(services::machineClockNs(program.machine) - progress.startNs) / nsPerSecond;
    if (progress.atEnd) {
        report.remainingSeconds = 0.0;
        return report;
    }
    const RollPace pace = rollPace(program);
    if (!pace.lineSeconds) return report;
    // The band being drawn still has its wait and its scroll to come.
    const int bandIndex = (progress.bandRow - 1) / bandStep(program.adapter, program.settings.drawSize);
    const int bandsLeft = pace.bandsPerLine > 0 ? std::max(pace.bandsPerLine - bandIndex, 1) : 0;
    const double rest = *pace.lineSeconds - pace.bandsPerLine * pace.bandSeconds;
    const int linesAfter = std::max(progress.lastRow - progress.drawRow, 0);
    report.remainingSeconds = bandsLeft * pace.bandSeconds + rest + linesAfter * *pace.lineSeconds;
    return report;
}

}  // namespace display
