// Every loop of the program that waits while it polls, in the hosts a person
// uses: the real binary in tmux, in xterm and in the window (both under
// Xvfb), brought to each screen by keys and mouse buttons as a person
// would, and watched from outside: its share of one core and how often it
// wakes up (its voluntary context switches, over all its threads). Goals
// while it waits for a person: under 0.5 % of a core in either host; in the
// terminal no wake-up at all and under 0.05 %.
//
// Arguments: the binary (default build/scriptroller), the seconds each state
// is watched (default 10 for the editor, half of it for the others).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/process_usage.h"
#include "support/tmux_session.h"
#include "support/visible_program.h"
#include "support/xvfb_session.h"

namespace {

namespace fs = std::filesystem;

struct State {
    const char* name;
    const char* setup;  // SETUP.DAT: draw size, smoothing, delay
    // Brings the program there; false when a step failed.
    std::function<bool(test::VisibleProgram&)> reach;
    double settleSeconds;  // how long the screen needs to stand
};

bool typeLines(test::VisibleProgram& program, int lines) {
    for (int line = 1; line <= lines; ++line) {
        const std::size_t before = program.keysTaken();
        const std::string text = "Line " + std::to_string(line) + " of the script";
        if (!program.text(text) || !program.keys({"Enter"})) return false;
        if (!test::eventually([&] { return program.keysTaken() >= before + text.size() + 1; }, 20.0)) return false;
    }
    return true;
}

bool keysThen(test::VisibleProgram& program, const std::vector<std::string>& keys) {
    const std::size_t before = program.keysTaken();
    return program.keys(keys) && test::eventually([&] { return program.keysTaken() >= before + keys.size(); }, 20.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const double editorSeconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const double stateSeconds = editorSeconds / 2;
    const char* still = " 2             0             0 \r\n";
    const char* rolling = " 2             0            50 \r\n";
    const std::vector<State> states = {
        {"editor waiting for a key", still, [](auto&) { return true; }, 0.5},
        {"help page", still, [](auto& p) { return keysThen(p, {"F1"}); }, 0.5},
        {"\"Save First?\" box", still, [](auto& p) { return keysThen(p, {"Esc"}); }, 0.5},
        {"find box", still, [](auto& p) { return keysThen(p, {"Alt+F"}); }, 0.5},
        {"settings dialog", still, [](auto& p) { return keysThen(p, {"Alt+C"}); }, 0.5},
        {"file dialog", still, [](auto& p) { return keysThen(p, {"F5"}); }, 0.5},
        {"display rolling, delay 50", rolling, [](auto& p) { return typeLines(p, 12) && keysThen(p, {"F3"}); }, 0.5},
        {"display paused by Space", rolling,
         [](auto& p) { return typeLines(p, 12) && keysThen(p, {"F3"}) && keysThen(p, {"Space"}); }, 0.5},
        {"display paused by both buttons", rolling,
         [](auto& p) { return typeLines(p, 12) && keysThen(p, {"F3"}) && p.mouse(true, true); }, 0.5},
        {"display standing at the end", still, [](auto& p) { return typeLines(p, 1) && keysThen(p, {"F3"}); }, 1.0},
        // Left held from the editor: the display starts, slows band by band
        // and at the end waits for the button to be let go.
        {"end, waiting for a held button", still, [](auto& p) { return typeLines(p, 1) && p.mouse(true, false); }, 8.0},
    };

    const test::XvfbSession xvfb;
    std::vector<test::VisibleHost> hosts;
    if (test::tmuxInstalled()) hosts.push_back(test::VisibleHost::Tmux);
    if (xvfb.ok() && test::haveProgram("xterm")) hosts.push_back(test::VisibleHost::Xterm);
    if (xvfb.ok()) hosts.push_back(test::VisibleHost::Window);
    if (hosts.empty()) {
        std::printf("neither tmux nor a virtual display: nothing measured\n");
        return 0;
    }

    std::printf("waiting loops of the real binary: share of one core / wake-ups per second\n");
    std::printf("%-34s", "state");
    for (const auto host : hosts) std::printf(" %20s", test::visibleHostName(host));
    std::printf("\n");
    for (const State& state : states) {
        std::printf("%-34s", state.name);
        std::fflush(stdout);
        for (const auto host : hosts) {
            static int runNumber = 0;
            const fs::path dir = fs::temp_directory_path() /
                                 ("scriptroller-idle-" + std::to_string(getpid()) + "-" + std::to_string(++runNumber));
            fs::create_directories(dir);
            std::ofstream(dir / "SETUP.DAT") << state.setup;
            std::string cell;
            {
                test::VisibleProgram program(host, binary, dir, {}, xvfb.display());
                if (!program.ok()) {
                    cell = program.why();
                } else if (!state.reach(program)) {
                    cell = "not reached";
                } else {
                    std::this_thread::sleep_for(std::chrono::duration<double>(state.settleSeconds));
                    const double seconds = &state == &states.front() ? editorSeconds : stateSeconds;
                    const test::UsageRate rate = test::measureUsage(program.pid(), seconds);
                    char text[40];
                    if (rate.ok)
                        std::snprintf(text, sizeof text, "%.3f %% / %.1f", rate.corePercent, rate.wakeUpsPerSecond);
                    else std::snprintf(text, sizeof text, "ended");
                    cell = text;
                }
                program.mouse(false, false);
            }
            // The program may still be saving its script, having been hung up on.
            std::error_code error;
            test::eventually([&] { return fs::remove_all(dir, error) != static_cast<std::uintmax_t>(-1); }, 5.0);
            std::printf(" %20s", cell.c_str());
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return 0;
}
