#include "editor/key_loop.h"

#include "program/program.h"
#include "editor/key_handlers.h"
#include "machine/machine.h"
#include "services/input.h"

namespace editor {

program::Screen editorKeyLoop(program::Program& program) {
    machine::Machine& machine = program.machine;
    for (;;) {
        // The mouse first: a held button wins over keys that wait.
        services::pollMouse(machine, program.mouse);
        if (program.mouse.left != 0) return program::Screen::Display;
        if (program.mouse.right != 0) {
            program.editor.currentRow = program::LineBuffer::firstTextRow;
            return program::Screen::Display;
        }
        // A paste or a dropped file from the host, taken where it can be used.
        if (machine.handOverWaiting()) return program::Screen::HandOver;
        const services::KeyCode key = services::readKey(machine);
        if (key.empty()) continue;
        const std::int16_t first = services::charCodeAt(key, 1);
        const std::int16_t second = services::charCodeAt(key, 2);
        std::optional<program::Screen> next;
        if (second > 0) {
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
        if (next) return *next;
    }
}

}  // namespace editor
