// The window under a virtual X display (software rendering): processor time
// as a share of one core while the editor waits for a key and while the
// display rolls, presents beside picture changes, and the time from a key
// to the frame that shows it. Needs Xvfb and xdotool; says so when missing.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/stats_file.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

long cpuTicks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

double coreShare(int pid, std::chrono::seconds span) {
    const long before = cpuTicks(pid);
    std::this_thread::sleep_for(span);
    const long after = cpuTicks(pid);
    return 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) /
           static_cast<double>(span.count());
}

void x(const std::string& display, const std::string& command) {
    if (!test::runWithDisplay(display, command + " >/dev/null 2>&1"))
        std::cerr << "bench: '" << command << "' failed\n";
}

// The first line a command writes, or "" when it fails.
std::string firstLine(const std::string& display, const std::string& command) {
    const auto out = test::runWithDisplay(display, command + " 2>/dev/null");
    return out ? out->substr(0, out->find('\n')) : std::string();
}

struct Window {
    Window(const std::string& binary, const std::string& display, const fs::path& directory)
        : statsPath(directory / "stats.txt"), process({binary, "--window"}, directory,
                                                      {{"DISPLAY", display},
                                                       {"SDL_VIDEODRIVER", "x11"},
                                                       {"SDL_AUDIODRIVER", "dummy"},
                                                       {"SCRIPTROLLER_WINDOW_STATS", statsPath.string()}}) {}
    int pid() const { return process.pid(); }
    fs::path statsPath;
    test::ChildProcess process;
    bool found = false;
};

// Starts the window and gives it the focus; found says whether it appeared.
void showWindow(Window& window, const std::string& display) {
    // Found first, then focused without waiting for a focus event: with no
    // window manager the focus may already be where it is asked to go, and
    // then no event ever comes.
    const std::string id = firstLine(display, "timeout 20 xdotool search --sync --onlyvisible --name '^scriptroller$'");
    if (id.empty()) {
        std::cerr << "bench: the window did not appear\n";
        return;
    }
    window.found = true;
    for (int attempt = 0; attempt < 20; ++attempt) {
        x(display, "xdotool windowfocus " + id);
        if (firstLine(display, "xdotool getwindowfocus") == id) break;
        std::this_thread::sleep_for(100ms);
    }
    if (firstLine(display, "xdotool getwindowfocus") != id) std::cerr << "bench: the window did not take the focus\n";
    std::this_thread::sleep_for(1500ms);
}

std::map<std::string, double> stopWindow(Window& window) {
    window.process.signal(SIGTERM);
    window.process.waitForExit(20);
    return test::readStatsFile(window.statsPath);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) {
        std::cout << "window_cpu: Xvfb or xdotool is missing; nothing measured\n";
        return 0;
    }
    const test::XvfbSession xvfb;
    if (!xvfb.ok()) {
        std::cout << "window_cpu: " << xvfb.why() << "; nothing measured\n";
        return 0;
    }
    const std::string& display = xvfb.display();
    const fs::path directory = fs::temp_directory_path() / ("window_cpu." + std::to_string(getpid()));
    fs::create_directories(directory);
    {
        std::ofstream setup(directory / "SETUP.DAT");
        setup << " 2            10            50 \r\n";
    }

    // The editor waiting for a key.
    Window editor(binary, display, directory);
    showWindow(editor, display);
    if (!editor.found) {
        stopWindow(editor);
        fs::remove_all(directory);
        std::cout << "window_cpu: the window was not found; nothing measured\n";
        return 1;
    }
    const double idleShare = coreShare(editor.pid(), 10s);
    // Keys typed one at a time, each changing the screen.
    for (int i = 0; i < 20; ++i) {
        x(display, "xdotool key a");
        std::this_thread::sleep_for(150ms);
    }
    auto stats = stopWindow(editor);
    std::printf("editor idle: %.2f %% of one core (goal < 0.5 %%)\n", idleShare);
    if (stats["key_frames"] > 0) {
        std::printf(
            "key to changed frame: %.2f ms on average, %.2f ms at most over %.0f keys "
            "(one frame at 70 Hz is 14.3 ms)\n",
            stats["key_to_frame_ms_total"] / stats["key_frames"], stats["key_to_frame_ms_max"], stats["key_frames"]);
    }

    // The display rolling: a page of script, F2.
    Window rolling(binary, display, directory);
    showWindow(rolling, display);
    for (int line = 0; line < 30; ++line) x(display, "xdotool type --delay 2 'The quick brown fox jumps' key Return");
    x(display, "xdotool key Home ctrl+Home F2");
    std::this_thread::sleep_for(1500ms);
    const double rollingShare = coreShare(rolling.pid(), 10s);
    stats = stopWindow(rolling);
    const double seconds = stats["seconds"];
    std::printf("display rolling (delay 50, draw size 2): %.2f %% of one core (goal < 15 %%)\n", rollingShare);
    if (seconds > 0) {
        std::printf("over the whole run: %.1f presents/s, %.1f picture changes/s at the waits, %.1f waits/s\n",
                    stats["presents"] / seconds, stats["changes_at_sleeps"] / seconds, stats["sleeps"] / seconds);
    }
    if (const double rollingSeconds = stats["graphics_seconds"]; rollingSeconds > 0) {
        std::printf("while rolling (%.1f s): %.1f bands/s, %.1f presents/s (%.2f per band)\n", rollingSeconds,
                    stats["graphics_polls"] / rollingSeconds, stats["graphics_presents"] / rollingSeconds,
                    stats["graphics_presents"] / std::max(stats["graphics_polls"], 1.0));
    }
    std::printf("presents that showed nothing new: %.0f of %.0f (goal 0)\n", stats["empty_presents"],
                stats["presents"]);
    if (stats["sleeps"] < 10)
        std::printf("(the display did not roll: no waits were made; is the display engine built?)\n");

    fs::remove_all(directory);
    return 0;
}
