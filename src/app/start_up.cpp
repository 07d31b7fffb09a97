#include "app/start_up.h"

#include "app/fatal_error.h"
#include "program/program.h"
#include "services/dos_files.h"
#include "machine/machine.h"
#include "machine/video_modes.h"
#include "services/graphics.h"
#include "services/input.h"
#include "settings/settings_file.h"

namespace app {

using program::lineBufferCapacities;
using program::Program;
using program::Screen;

using services::AdapterKind;

namespace {

std::string queryStartDirectory(machine::Machine& machine) {
    std::string path = services::currentDirectory(machine);
    if (path.back() != '\\') path += '\\';
    return path;
}

AdapterKind detectAdapter(machine::Machine& machine) {
    bool flag = false;
    if (services::DetectVga(machine, flag)) return AdapterKind::Vga;
    std::int16_t kind = 0;
    std::int16_t memoryKb = 0;
    services::QueryEgaInfo(machine, kind, memoryKb);
    if (kind == 1) return AdapterKind::Ega;
    if (services::DetectHercules(machine)) return AdapterKind::Hercules;
    return AdapterKind::Cga;
}

// Tries each graphics mode from the kind downwards; the first the BIOS
// grants settles the kind. Hercules has no way to fail.
void confirmAdapter(Program& program) {
    machine::Machine& machine = program.machine;
    if (program.adapter == AdapterKind::Vga) {
        if (machine.setVideoMode(machine::videoMode::vgaGraphics)) return;
        program.adapter = AdapterKind::Ega;
    }
    if (program.adapter == AdapterKind::Ega) {
        if (machine.setVideoMode(machine::videoMode::egaGraphics)) return;
        program.adapter = AdapterKind::Cga;
    }
    if (program.adapter == AdapterKind::Cga) {
        if (machine.setVideoMode(machine::videoMode::cgaGraphics)) return;
        program.adapter = AdapterKind::Hercules;
    }
    services::HgcGraphics(machine, true);
}

// The largest line buffer the platform grants, down to the smallest; false
// when not even that is granted.
bool allocateLineBuffer(Program& program) {
    for (const int capacity : lineBufferCapacities) {
        if (program.machine.grantRows(capacity)) {
            program.lines.create(capacity);
            return true;
        }
    }
    return false;
}

}  // namespace

void applyCommandTail(Program& program) {
    std::string_view tail = program.commandTail;
    while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    for (const char c : services::upperCaseKey(tail)) {
        switch (c) {
        case 'E': program.adapter = AdapterKind::Ega; break;
        case 'V': program.adapter = AdapterKind::Vga; break;
        case 'C': program.adapter = AdapterKind::Cga; break;
        case 'H':
            program.adapter = AdapterKind::Hercules;
            program.settings.drawSize = 4;
            break;
        default: break;
        }
    }
}

Screen startUp(Program& program) {
    machine::Machine& machine = program.machine;
    program.startDirectory = queryStartDirectory(machine);
    program.adapter = detectAdapter(machine);
    settings::loadSettings(program);
    applyCommandTail(program);
    confirmAdapter(program);
    // The font table's storage is reserved here and given back below, so
    // that the line buffer is sized with room for it; the display loads the
    // table afresh each time it starts.
    if (!allocateLineBuffer(program)) return reportOutOfMemory(program);
    program.mouse.buttons = services::resetMouse(machine);
    // A file named on the command line is opened by the editor at once, as
    // a file dropped on the window is.
    if (const auto& file = machine.config().startFile) {
        machine.offerHandOver({machine::HandOver::Kind::OpenFile, file->string()});
    }
    return Screen::EnterEditor;
}

}  // namespace app
