#include <algorithm>

#include "program/program.h"
#include "display/paragraphs.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/input.h"
#include "services/pace.h"

namespace display {

using services::AdapterKind;
namespace scan = services::scan;

namespace {

using services::Key;

bool isEscape(Key key) { return key == services::keys::escape; }

// Marks the display paused for as long as a pause waits.
struct PausedScope {
    explicit PausedScope(program::DisplayProgress& p) : progress(p) { progress.paused = true; }
    // Clearing the flag here covers each way out of a pause, including the early returns in
    // twoButtonPause.
    ~PausedScope() { progress.paused = false; }
    // A copy would clear the flag when it died, while the first scope was still waiting.
    PausedScope(const PausedScope&) = delete;
    PausedScope& operator=(const PausedScope&) = delete;
    program::DisplayProgress& progress;
};

// Both buttons held: wait for their release, then for a click. A key read
// meanwhile ends the display if it is Esc (any key on Hercules); the
// paragraph keys jump as they do while rolling.
bool twoButtonPause(program::Program& program, DisplaySession& session) {
    PausedScope paused(program.display.progress);
    machine::Machine& machine = program.machine;
    const bool anyKeyEnds = program.adapter == AdapterKind::Hercules;
    auto keyEnds = [&] {
        const Key key = services::readKey(machine);
        if (anyKeyEnds) return !key.none();
        jumpByParagraph(program, session, key);
        return isEscape(key);
    };
    while (program.mouse.eitherDown()) {
        if (keyEnds()) return true;
        services::pollMouse(machine, program.mouse);
    }
    for (;;) {
        if (keyEnds()) return true;
        services::pollMouse(machine, program.mouse);
        if (program.mouse.eitherDown()) return false;
    }
}

}  // namespace

bool jumpByParagraph(program::Program& program, DisplaySession& session, Key key) {
    if (!key.isScan(scan::ctrlUp) && !key.isScan(scan::ctrlDown)) return false;
    const int reading = readingRowOf(session);
    const std::optional<int> target = key.isScan(scan::ctrlDown)
                                          ? nextParagraphStart(program.lines, reading, session.lastRow)
                                          : paragraphStartBack(program.lines, reading);
    if (target) redrawWithRowAtReadingPoint(program, session, *target);
    return true;
}

program::Screen leaveAtDrawRow(program::Program& program, const DisplaySession& session) {
    // A run-out or a jump near the end draws rows past the script's last.
    program.editor.currentRow = std::min(session.drawRow, static_cast<std::int16_t>(program.lines.lastTextRow()));
    program.display.font.reset();
    return program::Screen::EnterEditor;
}

std::optional<program::Screen> readControls(program::Program& program, DisplaySession& session) {
    machine::Machine& machine = program.machine;
    program::Settings& settings = program.settings;
    services::pollMouse(machine, program.mouse);
    const Key key = services::upperCaseKey(services::readKey(machine));

    // A presentation remote's page keys and its blank-screen keys (B and .)
    // act as the speed keys and the pause.
    if (key.is('-') || key.is('_') || key.isScan(scan::left) || key.isScan(scan::down) || key.isScan(scan::pgUp) ||
        program.mouse.leftDown()) {
        settings.defaultDelay = services::slowerHeld(settings.defaultDelay);
    }
    if (key.is('+') || key.is('=') || key.isScan(scan::up) || key.isScan(scan::right) || key.isScan(scan::pgDn) ||
        program.mouse.rightDown()) {
        settings.defaultDelay = services::fasterHeld(settings.defaultDelay);
    }
    if (isEscape(key)) {
        if (program.adapter == AdapterKind::Hercules) services::HgcClear(machine, 0);
        return leaveAtDrawRow(program, session);
    }
    jumpByParagraph(program, session, key);
    if (key.is(' ') || key.is('P') || key.is('B') || key.is('.')) {
        session.pauseKey = Key{};
        {
            PausedScope paused(program.display.progress);
            // A jump redraws the picture and the pause goes on.
            while (session.pauseKey.none()) {
                session.pauseKey = services::readKey(machine);
                if (jumpByParagraph(program, session, session.pauseKey)) session.pauseKey = Key{};
            }
        }
        if (isEscape(session.pauseKey)) return leaveAtDrawRow(program, session);
        ++session.pauses;
    }
    if (program.mouse.bothDown()) {
        if (twoButtonPause(program, session)) {
            if (program.adapter == AdapterKind::Hercules) services::HgcClear(machine, 0);
            return leaveAtDrawRow(program, session);
        }
        ++session.pauses;
    }
    if (key.isScan(scan::home)) settings.defaultDelay = services::DelayMin;
    if (key.isScan(scan::end)) settings.defaultDelay = services::DelayMax;
    return std::nullopt;
}

}  // namespace display
