#include <algorithm>

#include "program/program.h"
#include "display/paragraphs.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/input.h"
#include "services/timing.h"

namespace display {

using services::AdapterKind;
namespace scan = services::scan;

namespace {

bool isEscape(const services::KeyCode& key) { return key.size() == 1 && key[0] == services::escapeChar; }

// Marks the display paused for as long as a pause waits.
struct PausedScope {
    explicit PausedScope(program::DisplayProgress& p) : progress(p) { progress.paused = true; }
    ~PausedScope() { progress.paused = false; }
    PausedScope(const PausedScope&) = delete;
    PausedScope& operator=(const PausedScope&) = delete;
    program::DisplayProgress& progress;
};

bool bothDown(const services::MouseState& mouse) { return mouse.left != 0 && mouse.right != 0; }
bool eitherDown(const services::MouseState& mouse) { return mouse.left != 0 || mouse.right != 0; }

// Both buttons held: wait for their release, then for a click. A key read
// meanwhile ends the display if it is Esc (any key on Hercules); the
// paragraph keys jump as they do while rolling.
bool twoButtonPause(program::Program& program, DisplaySession& session) {
    PausedScope paused(program.display.progress);
    machine::Machine& machine = program.machine;
    const bool anyKeyEnds = program.adapter == AdapterKind::Hercules;
    auto keyEnds = [&] {
        const services::KeyCode key = services::readKey(machine);
        if (anyKeyEnds) return !key.empty();
        jumpByParagraph(program, session, key);
        return isEscape(key);
    };
    while (eitherDown(program.mouse)) {
        if (keyEnds()) return true;
        services::pollMouse(machine, program.mouse);
    }
    for (;;) {
        if (keyEnds()) return true;
        services::pollMouse(machine, program.mouse);
        if (eitherDown(program.mouse)) return false;
    }
}

}  // namespace

bool jumpByParagraph(program::Program& program, DisplaySession& session, const services::KeyCode& key) {
    const std::int16_t second = services::charCodeAt(key, 2);
    if (services::charCodeAt(key, 1) != 0 || (second != scan::ctrlUp && second != scan::ctrlDown)) return false;
    const int reading = readingRowOf(session);
    const std::optional<int> target = second == scan::ctrlDown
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
    const services::KeyCode key = services::upperCaseKey(services::readKey(machine));
    const std::int16_t second = services::charCodeAt(key, 2);

    // A presentation remote's page keys and its blank-screen keys (B and .)
    // act as the speed keys and the pause.
    if (key == "-" || key == "_" || second == scan::left || second == scan::down || second == scan::pgUp ||
        program.mouse.left != 0) {
        settings.defaultDelay += services::DelayStep;
        if (settings.defaultDelay > services::DelayMax) settings.defaultDelay = services::DelayMax;
    }
    if (key == "+" || key == "=" || second == scan::up || second == scan::right || second == scan::pgDn ||
        program.mouse.right != 0) {
        settings.defaultDelay -= services::DelayStep;
        if (settings.defaultDelay < services::DelayMin) settings.defaultDelay = services::DelayMin;
    }
    if (isEscape(key)) {
        if (program.adapter == AdapterKind::Hercules) services::HgcClear(machine, 0);
        return leaveAtDrawRow(program, session);
    }
    jumpByParagraph(program, session, key);
    if (key == " " || key == "P" || key == "B" || key == ".") {
        session.pauseKey.clear();
        {
            PausedScope paused(program.display.progress);
            // A jump redraws the picture and the pause goes on.
            while (session.pauseKey.empty()) {
                session.pauseKey = services::readKey(machine);
                if (jumpByParagraph(program, session, session.pauseKey)) session.pauseKey.clear();
            }
        }
        if (isEscape(session.pauseKey)) return leaveAtDrawRow(program, session);
        ++session.pauses;
    }
    if (bothDown(program.mouse)) {
        if (twoButtonPause(program, session)) {
            if (program.adapter == AdapterKind::Hercules) services::HgcClear(machine, 0);
            return leaveAtDrawRow(program, session);
        }
        ++session.pauses;
    }
    if (second == scan::home) settings.defaultDelay = services::DelayMin;
    if (second == scan::end) settings.defaultDelay = services::DelayMax;
    return std::nullopt;
}

}  // namespace display
