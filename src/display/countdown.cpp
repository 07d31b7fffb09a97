#include <algorithm>
#include <string>

#include "program/program.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/input.h"
#include "services/pace.h"
#include "services/timing.h"

namespace display {

using services::AdapterKind;

namespace {

constexpr std::int64_t secondNs = 1'000'000'000;
// The keys are read this often while a digit stands: about 20 ms on VGA.
constexpr std::int64_t pollUnits = 25;
constexpr int glyphRows = 42;
constexpr int glyphWidth = 20;

// How many screen pixels a pixel of the font becomes, across and down, so
// that the digits keep their shape on each adapter's pixels (Ega, Cga and
// Hercules pixels are taller than wide).
struct Scale {
    int across;
    int down;
};

Scale digitScale(AdapterKind adapter) {
    switch (adapter) {
    case AdapterKind::Ega: return {4, 3};
    case AdapterKind::Cga: return {4, 2};
    case AdapterKind::Hercules: return {4, 3};
    case AdapterKind::Vga: break;
    }
    return {4, 4};
}

void clearScreen(machine::Machine& machine, AdapterKind adapter) {
    if (adapter == AdapterKind::Hercules) {
        services::HgcClear(machine, 0);
        return;
    }
    const services::DisplayGeometry& geometry = services::displayGeometry(adapter);
    services::FillBox(machine, 0, 0, static_cast<std::int16_t>(geometry.screenWidth - 1),
                      static_cast<std::int16_t>(geometry.screenHeight - 1), 0);
}

// The number in the stroke font's glyphs, every run widened and every row
// repeated by the scale, centred on the screen.
void drawNumber(program::Program& program, const BandLayout& layout, int number) {
    machine::Machine& machine = program.machine;
    const StrokeFont& font = *program.display.font;
    const services::DisplayGeometry& geometry = services::displayGeometry(layout.adapter);
    const Scale scale = digitScale(layout.adapter);
    const std::string digits = std::to_string(number);
    const int width = static_cast<int>(digits.size()) * glyphWidth * scale.across;
    const int left = (geometry.screenWidth - width) / 2;
    const int top = geometry.screenHeight / 2 - glyphRows * scale.down / 2;
    clearScreen(machine, layout.adapter);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int glyph = digits[i] - 32;
        const int cellX = left + static_cast<int>(i) * glyphWidth * scale.across;
        for (int row = 1; row <= glyphRows; ++row) {
            for (int k = 0; k < 3; ++k) {
                const GlyphRun run = font.run(glyph, row, k);
                if (run.endX == 0) continue;
                const int right = geometry.screenWidth - 1;
                const auto x1 = static_cast<std::int16_t>(std::clamp(cellX + scale.across * run.startX, 0, right));
                const auto x2 =
                    static_cast<std::int16_t>(std::clamp(cellX + scale.across * (run.endX + 1) - 1, 0, right));
                for (int d = 0; d < scale.down; ++d) {
                    const auto y = static_cast<std::int16_t>(top + scale.down * (row - 1) + d);
                    if (layout.adapter == AdapterKind::Hercules) {
                        services::HgcLine(machine, x1, y, x2, y, layout.colour);
                    } else {
                        services::DrawLine(machine, x1, y, x2, y, layout.colour);
                    }
                }
            }
        }
    }
}

bool isEscape(services::Key key) { return key == services::keys::escape; }
bool holds(services::Key key) { return key.is(' ') || key.is('P') || key.is('B') || key.is('.'); }

// Waits until the deadline in paced waits, reading the keys between them:
// Esc leaves, Space (and P, and a clicker's B or .) holds the count until
// the next key. The waits end within half a delay unit of the deadline.
struct Outcome {
    bool leave = false;
    std::int64_t heldNs = 0;  // how long a hold kept the count
};

Outcome waitDigitOut(program::Program& program, std::int64_t deadlineNs) {
    machine::Machine& machine = program.machine;
    Outcome outcome;
    const std::int64_t unitNs = services::delayUnitNs(machine);
    for (;;) {
        const services::Key key = services::upperCaseKey(services::readKey(machine));
        if (isEscape(key)) {
            outcome.leave = true;
            return outcome;
        }
        if (holds(key)) {
            const std::int64_t from = services::machineClockNs(machine);
            program.display.progress.paused = true;
            services::Key resume;
            while (resume.none()) resume = services::readKey(machine);
            program.display.progress.paused = false;
            if (isEscape(resume)) {
                outcome.leave = true;
                return outcome;
            }
            const std::int64_t held = services::machineClockNs(machine) - from;
            outcome.heldNs += held;
            deadlineNs += held;
        }
        // Whole units to the deadline, waited in turns of at most a poll's
        // length, never leaving a single unit for last (a wait is two units
        // at the least).
        const std::int64_t left = deadlineNs - services::machineClockNs(machine);
        const std::int64_t toGo = (left + unitNs / 2) / unitNs;
        std::int64_t units = std::min(toGo, pollUnits);
        if (toGo - units == 1) --units;
        if (units < 2) units = toGo == 1 && 2 * unitNs - left < left ? 2 : 0;
        if (units == 0) return outcome;
        services::RetraceDelay(machine, services::retraceDelayFor(units));
    }
}

}  // namespace

std::optional<program::Screen> countDown(program::Program& program, DisplaySession& session) {
    const int seconds = std::clamp(program.display.steering.countdownSeconds, 0, program::countdownSecondsMax);
    if (seconds == 0) return std::nullopt;
    machine::Machine& machine = program.machine;
    std::int64_t startNs = services::machineClockNs(machine);
    for (int shown = seconds; shown >= 1; --shown) {
        program.display.progress.countdown = shown;
        drawNumber(program, session.layout, shown);
        const Outcome outcome = waitDigitOut(program, startNs + (seconds - shown + 1) * secondNs);
        startNs += outcome.heldNs;
        if (outcome.leave) {
            program.display.progress.countdown = 0;
            if (program.adapter == AdapterKind::Hercules) services::HgcClear(machine, 0);
            return leaveAtDrawRow(program, session);
        }
    }
    program.display.progress.countdown = 0;
    clearScreen(machine, session.layout.adapter);
    return std::nullopt;
}

}  // namespace display
