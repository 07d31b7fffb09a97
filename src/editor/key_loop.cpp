#include "editor/key_loop.h"

#include "program/program.h"
#include "editor/key_handlers.h"
#include "machine/machine.h"
#include "services/input.h"
#include "services/timing.h"

namespace editor {

namespace {

// A presentation remote's key pressed as the display handed back (a second
// press to end a pause that had already ended) must not edit the script.
constexpr std::int64_t clickerQuietNs = 1'000'000'000;

constexpr std::int16_t ctrlY = 25;
constexpr std::int16_t ctrlZ = 26;

// Keys that may change the script: the change they make is one step to undo.
bool mayEdit(std::int16_t first, std::int16_t second) {
    if (second > 0) return second == services::scan::del || second == services::scan::altI || second == services::scan::altD;
    return first == 8 || first == 13 || (first >= 32 && first <= 126);
}

// Typing, and taking characters out within a line, make one step for as
// long as it stays in one line; moving along the line keeps it open.
bool types(std::int16_t first, std::int16_t second) {
    if (second > 0) return second == services::scan::del;
    return first == 8 || (first >= 32 && first <= 126);
}

bool movesAlongTheLine(std::int16_t second) {
    namespace scan = services::scan;
    return second == scan::left || second == scan::right || second == scan::home || second == scan::end ||
           second == scan::ins;
}

bool justAfterDisplay(program::Program& program) {
    const auto& ended = program.display.endedNs;
    return ended && services::machineClockNs(program.machine) - *ended < clickerQuietNs;
}

}  // namespace

program::Screen editorKeyLoop(program::Program& program) {
    machine::Machine& machine = program.machine;
    for (;;) {
        // The mouse first: a held button wins over keys that wait.
        services::pollMouse(machine, program.mouse);
        if (program.mouse.left != 0 || program.mouse.right != 0) program.history.closeTyping();
        if (program.mouse.left != 0) return program::Screen::Display;
        if (program.mouse.right != 0) {
            program.editor.currentRow = program::LineBuffer::firstTextRow;
            return program::Screen::Display;
        }
        // A paste or a dropped file from the host, taken where it can be used.
        if (machine.handOverWaiting()) return program::Screen::HandOver;
        const services::KeyCode key = services::readKey(machine);
        if (key.empty()) continue;
        if (services::isClickerKey(key) && justAfterDisplay(program)) continue;
        const std::int16_t first = services::charCodeAt(key, 1);
        const std::int16_t second = services::charCodeAt(key, 2);
        if (!types(first, second) && !movesAlongTheLine(second)) program.history.closeTyping();
        std::optional<program::ScriptSnapshot> before;
        if (mayEdit(first, second)) before = program::snapshotScript(program);
        std::optional<program::Screen> next;
        if (second <= 0 && first == ctrlZ) {
            next = undoKey(program);
        } else if (second <= 0 && first == ctrlY) {
            next = redoKey(program);
        } else if (second > 0) {
            next = runCommandKey(program, second);
        } else if (first == 8) {
            next = backspaceKey(program);
        } else if (first == 13) {
            next = enterKey(program);
        } else if (first == services::escapeChar) {
            next = saveFirstBox(program);
        } else if (first >= 32 && first <= 126) {
            next = typeCharacter(program, static_cast<char>(first));
        }
        if (before) {
            const bool typing = types(first, second);
            program.history.record(*before, program.lines, typing ? std::optional<int>(before->cursor.row) : std::nullopt);
        }
        if (next) return *next;
    }
}

}  // namespace editor
