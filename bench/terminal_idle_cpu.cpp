// CPU use of the terminal host while the editor waits for a key: the real
// binary runs in a tmux pane, and its processor time is read from /proc
// over a few seconds of doing nothing.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_command.h"

namespace {

using test::runCommand;

// Time the process has run on a processor, in seconds: the scheduler's
// nanosecond count where the kernel keeps one, else user plus system ticks.
double processCpuSeconds(const std::string& pid) {
    std::ifstream schedstat("/proc/" + pid + "/schedstat");
    long long runNs = -1;
    if (schedstat >> runNs && runNs >= 0) return static_cast<double>(runNs) / 1e9;
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) utime = std::stoll(field);
        if (index == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main() {
    if (std::system("tmux -V >/dev/null 2>&1") != 0) {
        std::printf("terminal idle CPU: tmux is not installed; not measured\n");
        return 0;
    }
    const auto binary = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "scriptroller";
    const auto dir = std::filesystem::temp_directory_path() / ("scriptroller-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string tmux = "LC_ALL=C.UTF-8 tmux -u -f /dev/null -L scriptroller-bench-" + std::to_string(getpid()) + " ";
    runCommand(tmux + "new-session -d -x 80 -y 25 'cd " + dir.string() + " && exec " + binary.string() +
               " --terminal'");
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        up = runCommand(tmux + "capture-pane -p").find("Editor Screen") != std::string::npos;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::string pid = runCommand(tmux + "display-message -p '#{pane_pid}'");
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    if (!up || pid.empty()) {
        std::printf("terminal idle CPU: the editor did not come up\n");
        runCommand(tmux + "kill-server");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // past the first frames
    constexpr int seconds = 10;
    const double before = processCpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double after = processCpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    runCommand(tmux + "kill-server");
    std::filesystem::remove_all(dir);
    std::printf("terminal idle CPU: %.3f %% of one core while the editor waits for a key (%.1f s under tmux; goal < 0.5 %%)\n",
                100.0 * (after - before) / wall, wall);
    return 0;
}
