#include "program/program.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/input.h"

namespace display {

program::Screen standAtEnd(program::Program& program) {
    machine::Machine& machine = program.machine;
    program.display.progress.atEnd = true;
    // A button still held from the rolling must not end the stand at once.
    do {
        services::pollMouse(machine, program.mouse);
    } while (program.mouse.left != 0 || program.mouse.right != 0);
    for (;;) {
        if (!services::readKey(machine).empty()) return program::Screen::LayoutEditor;
        services::pollMouse(machine, program.mouse);
        if (program.mouse.left != 0 || program.mouse.right != 0) {
            // The pause lets the click go before the editor polls the buttons.
            services::RetraceDelay(machine, 300);
            if (program.adapter == services::AdapterKind::Hercules) services::HgcClear(machine, 0);
            return program::Screen::LayoutEditor;
        }
    }
}

}  // namespace display
