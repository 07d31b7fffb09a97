#include "program/program.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/input.h"

namespace display {

std::optional<program::Screen> standAtEnd(program::Program& program, DisplaySession& session) {
    machine::Machine& machine = program.machine;
    program.display.progress.atEnd = true;
    // A button still held from the rolling must not end the stand at once.
    do {
        services::pollMouse(machine, program.mouse);
    } while (program.mouse.eitherDown());
    for (;;) {
        const services::Key key = services::readKey(machine);
        // A presentation remote's keys must not reach the editor from here.
        if (!key.none() && !services::isClickerKey(key)) {
            if (!jumpByParagraph(program, session, key)) return program::Screen::LayoutEditor;
            if (session.moved) {
                program.display.progress.atEnd = false;
                return std::nullopt;
            }
        }
        services::pollMouse(machine, program.mouse);
        if (program.mouse.eitherDown()) {
            // The pause lets the click go before the editor polls the buttons.
            services::RetraceDelay(machine, 300);
            if (program.adapter == services::AdapterKind::Hercules) services::HgcClear(machine, 0);
            return program::Screen::LayoutEditor;
        }
    }
}

}  // namespace display
