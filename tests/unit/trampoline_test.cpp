#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "app/flow.h"
#include "program/program.h"
#include "host/common/key_names.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "support/virtual_frontend.h"

namespace {

// Types and moves for thousands of keys and notes how deep the stack is at
// each idle poll of the editor: screens hand over through the flow's loop,
// so the depth must be the same after the last key as after the first.
class DepthFrontend : public test::VirtualFrontend {
public:
    DepthFrontend() : VirtualFrontend(headlessPollCostNs) {}
    void keyPoll(machine::Machine& machine, bool idle) override {
        VirtualFrontend::keyPoll(machine, idle);
        if (!idle) return;
        const char marker = 0;
        depths.insert(reinterpret_cast<std::uintptr_t>(&marker));
        if (++keys > 6000) throw machine::PowerOff{0, {}};
        static constexpr const char* cycle[] = {"a",     "Enter", "b",     "Backspace", "Up",  "Ins",   "c",
                                                "Del",   "Alt+I", "Alt+D", "F1",        "Esc", "Alt+F", "x",
                                                "Enter", "Alt+C", "Esc",   "Esc",       "Esc"};
        machine.pushKey(*host::keyWordForName(cycle[keys % std::size(cycle)]));
    }

    int keys = 0;
    std::set<std::uintptr_t> depths;
};

TEST(Trampoline, TheStackIsAsDeepAfterThousandsOfKeysAsAfterTheFirst) {
    DepthFrontend frontend;
    machine::MachineConfig config;
    config.workingDirectory = "/tmp";
    machine::Machine machine(config, frontend);
    program::Program program(machine);
    EXPECT_THROW(app::runProgram(program), machine::PowerOff);
    EXPECT_GT(frontend.keys, 6000);
    // The editor, the find box, the help page, the settings dialog and the
    // Esc box each poll from their own loop: a handful of depths, never more.
    EXPECT_LE(frontend.depths.size(), 6u);
}

}  // namespace
