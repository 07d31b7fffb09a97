// The terminal host while the editor waits for a key: the real binary runs
// in a tmux pane, watched from outside for ten seconds of doing nothing: its
// share of one core and how often it wakes up (voluntary context switches).
// Goals: 0 wake-ups a second and under 0.05 % of a core. The other waiting
// loops, and xterm and the window beside tmux: bench_visible_idle_loops.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/process_usage.h"
#include "support/tmux_session.h"

int main() {
    if (!test::tmuxInstalled()) {
        std::printf("terminal idle CPU: tmux is not installed; not measured\n");
        return 0;
    }
    const auto binary = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "scriptroller";
    const auto dir = std::filesystem::temp_directory_path() / ("scriptroller-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    double share = -1;
    double wakeUps = -1;
    {
        test::TmuxSession tmux(dir, 80, 25, test::shellQuoted(binary.string()) + " --terminal");
        const bool up = test::eventually([&] { return tmux.capture().find("Editor Screen") != std::string::npos; });
        const std::string pid = tmux.programPid();
        if (up && !pid.empty()) {
            std::this_thread::sleep_for(std::chrono::seconds(1));  // past the first frames
            const test::UsageRate rate = test::measureUsage(pid, 10.0);
            if (rate.ok) {
                share = rate.corePercent;
                wakeUps = rate.wakeUpsPerSecond;
            }
        }
    }
    std::filesystem::remove_all(dir);
    if (share < 0) {
        std::printf("terminal idle CPU: the editor did not come up\n");
        return 1;
    }
    std::printf(
        "terminal idle: %.3f %% of one core, %.1f wake-ups a second while the editor waits for a key "
        "(10 s under tmux; goals under 0.05 %% and none)\n",
        share, wakeUps);
    return 0;
}
