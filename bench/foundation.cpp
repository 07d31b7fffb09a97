// Figures of the foundation: start-up to the first idle poll of the editor,
// peak resident memory of a headless run, and the cost of editor redraws.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "program/program.h"
#include "bench_support.h"
#include "app/start_up.h"
#include "editor/editor_screen.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "app/flow.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the run at the first idle poll, noting when it came.
class FirstIdleFrontend : public test::VirtualFrontend {
public:
    FirstIdleFrontend() : VirtualFrontend(headlessPollCostNs) {}
    void keyPoll(machine::Machine& machine, bool idle) override {
        VirtualFrontend::keyPoll(machine, idle);
        if (idle) {
            firstIdle = Clock::now();
            throw machine::PowerOff{0, {}};
        }
    }
    Clock::time_point firstIdle;
};

machine::MachineConfig config() {
    machine::MachineConfig c;
    c.workingDirectory = "/tmp";
    return c;
}

}  // namespace

int main() {
    // Start-up: from constructing the machine to the editor's first idle poll.
    double bestStartMs = 1e9;
    for (int run = 0; run < 20; ++run) {
        const auto start = Clock::now();
        FirstIdleFrontend frontend;
        machine::Machine machine(config(), frontend);
        program::Program program(machine);
        try {
            app::runProgram(program);
        } catch (const machine::PowerOff&) {}
        const double ms = std::chrono::duration<double, std::milli>(frontend.firstIdle - start).count();
        if (ms < bestStartMs) bestStartMs = ms;
    }
    std::printf("start-up to first idle poll: %.3f ms (best of 20; goal < 20 ms; process start adds the loader)\n",
                bestStartMs);

    // Redraws: the text window, the values and the page copy.
    bench::VirtualClock frontend;
    machine::Machine machine(config(), frontend);
    program::Program program(machine);
    app::startUp(program);
    editor::enterEditor(program);
    for (int row = 11; row < 5011; ++row) program.lines.setRowText(row, "The quick brown fox jumps over t");
    program.editor.currentRow = 2500;
    constexpr int redraws = 100'000;
    const auto start = Clock::now();
    for (int i = 0; i < redraws; ++i) {
        program.editor.cursorColumn = static_cast<std::int16_t>(1 + i % 33);
        editor::redrawEditor(program);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("100000 editor redraws: %.1f ms (%.2f us each; goal < 150 ms)\n", ms, ms * 1000 / redraws);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory of this process: %.1f MiB (goal < 16 MiB for a headless run)\n",
                usage.ru_maxrss / 1024.0);
    return 0;
}
