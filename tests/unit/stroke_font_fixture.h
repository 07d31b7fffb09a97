#pragma once

#include <memory>

#include "program/program.h"
#include "machine/machine.h"
#include "services/dos_files.h"
#include "support/tape_run.h"
#include "support/virtual_frontend.h"

// A machine with no host behind it and a program started in a temporary
// directory, for the font loader and the glyph rows.
namespace stroke_font_test {

struct Bench {
    explicit Bench(machine::Adapter adapter = machine::Adapter::Vga) {
        machine::MachineConfig config;
        config.adapter = adapter;
        config.workingDirectory = dir.path();
        config.dataDirectories = {data.path()};
        machine = std::make_unique<machine::Machine>(config, frontend);
        program = std::make_unique<program::Program>(*machine);
        program->startDirectory = services::currentDirectory(*machine);
        if (program->startDirectory.back() != '\\') program->startDirectory += '\\';
    }
    test::TempDir dir;
    test::TempDir data;
    test::VirtualFrontend frontend;
    std::unique_ptr<machine::Machine> machine;
    std::unique_ptr<program::Program> program;
};

}  // namespace stroke_font_test
