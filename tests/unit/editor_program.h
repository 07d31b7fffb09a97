#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "program/program.h"
#include "app/start_up.h"
#include "editor/editor_screen.h"
#include "machine/machine.h"
#include "support/tape_run.h"
#include "support/virtual_frontend.h"

// The program in this process on an emulated PC of its own, started up and
// showing the editor, so that a test can call the editor's functions or run
// the whole flow with keys fed at each idle poll.
namespace editor_test {

// Thrown by an idle poll when the test has no key to give: it ends a call
// that would otherwise wait for a key for ever.
struct NoKeyLeft {};

class FeedingFrontend : public test::VirtualFrontend {
public:
    FeedingFrontend() : VirtualFrontend(headlessPollCostNs) {}
    void keyPoll(machine::Machine& machine, bool idle) override {
        VirtualFrontend::keyPoll(machine, idle);
        if (!idle) return;
        if (!onIdle) throw NoKeyLeft{};
        onIdle(machine);
    }

    std::function<void(machine::Machine&)> onIdle;
};

struct EditorProgram {
    // Unless started, the program is built but start-up has not run.
    explicit EditorProgram(std::optional<int> memoryRows = 1025, std::int16_t mouseButtons = 2, bool started = true) {
        machine::MachineConfig config;
        config.memoryRows = memoryRows;
        config.mouseButtons = mouseButtons;
        config.workingDirectory = dir.path();
        machine = std::make_unique<machine::Machine>(config, frontend);
        program = std::make_unique<program::Program>(*machine);
        if (!started) return;
        app::startUp(*program);
        editor::enterEditor(*program);
    }

    test::TempDir dir;
    FeedingFrontend frontend;
    std::unique_ptr<machine::Machine> machine;
    std::unique_ptr<program::Program> program;
};

}  // namespace editor_test
