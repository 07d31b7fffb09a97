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

namespace scan = services::scan;
using services::Key;

constexpr Key ctrlY = Key::of(25);
constexpr Key ctrlZ = Key::of(26);

bool printable(Key key) { return !key.extended && key.code >= 32 && key.code <= 126; }

// Keys that may change the script: the change they make is one step to undo.
bool mayEdit(Key key) {
    if (key.extended) return key.scan == scan::del || key.scan == scan::altI || key.scan == scan::altD;
    return key == services::keys::backspace || key == services::keys::enter || printable(key);
}

// Typing, and taking characters out within a line, make one step for as
// long as it stays in one line; moving along the line keeps it open.
bool types(Key key) {
    if (key.extended) return key.scan == scan::del;
    return key == services::keys::backspace || printable(key);
}

bool movesAlongTheLine(Key key) {
    return key.isScan(scan::left) || key.isScan(scan::right) || key.isScan(scan::home) || key.isScan(scan::end) ||
           key.isScan(scan::ins);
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
        if (program.mouse.eitherDown()) program.history.closeTyping();
        if (program.mouse.leftDown()) return program::Screen::Display;
        if (program.mouse.rightDown()) {
            program.editor.currentRow = program::LineBuffer::firstTextRow;
            return program::Screen::Display;
        }
        // A paste or a dropped file from the host, taken where it can be used.
        if (machine.handOverWaiting()) return program::Screen::HandOver;
        const Key key = services::readKey(machine);
        if (key.none()) continue;
        if (services::isClickerKey(key) && justAfterDisplay(program)) continue;
        if (!types(key) && !movesAlongTheLine(key)) program.history.closeTyping();
        std::optional<program::ScriptSnapshot> before;
        if (mayEdit(key)) before = program::snapshotScript(program);
        std::optional<program::Screen> next;
        if (key == ctrlZ) {
            next = undoKey(program);
        } else if (key == ctrlY) {
            next = redoKey(program);
        } else if (key.extended) {
            // An extended key with scan code 0 has no command.
            if (key.scan > 0) next = runCommandKey(program, key.scan);
        } else if (key == services::keys::backspace) {
            next = backspaceKey(program);
        } else if (key == services::keys::enter) {
            next = enterKey(program);
        } else if (key == services::keys::escape) {
            next = saveFirstBox(program);
        } else if (printable(key)) {
            next = typeCharacter(program, static_cast<char>(key.code));
        }
        if (before) {
            const bool typing = types(key);
            program.history.record(*before, program.lines,
                                   typing ? std::optional<int>(before->cursor.row) : std::nullopt);
        }
        if (next) return *next;
    }
}

}  // namespace editor
