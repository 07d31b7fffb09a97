// How often an idle host wakes, watched from outside as its voluntary
// context switches over all its threads: the window in the editor (under a
// virtual X display), and --headless --serve with the editor, with no page
// connected and with one reading screen watching. For this build and the
// one to compare with. The editor's cursor changes its phase 8.75 times a
// second at the text mode's 70 Hz; the window shows each change, and each
// present waits once for the X server's reply.
//
// Arguments: this build's binary (default build/scriptroller), the binary
// of the build to compare with (without it the issue's figures stand
// beside ours), the seconds each state is watched (default 10).
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "remote_load_client.h"
#include "support/process_usage.h"
#include "support/served_program.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::optional<test::UsageRate> window(const std::string& binary, double seconds) {
    const test::XvfbSession xvfb;
    if (!xvfb.ok()) return std::nullopt;
    const fs::path directory = fs::temp_directory_path() / ("idle_wakeups." + std::to_string(getpid()));
    fs::create_directories(directory);
    std::optional<test::UsageRate> rate;
    {
        test::ChildProcess program(
            {binary, "--window"}, directory,
            {{"DISPLAY", xvfb.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
        std::this_thread::sleep_for(3s);
        rate = test::measureUsage(std::to_string(program.pid()), seconds);
        program.signal(SIGTERM);
        program.waitForExit(20);
    }
    fs::remove_all(directory);
    return rate && rate->ok ? rate : std::nullopt;
}

struct Served {
    std::optional<test::UsageRate> alone;
    std::optional<test::UsageRate> watched;
};

Served served(const std::string& binary, double seconds) {
    // The served program runs this binary through a launcher that swaps it in.
    const test::ServedProgram program({}, {}, {"/bin/sh", "-c", "shift; exec \"$0\" \"$@\"", binary});
    if (!program.ok()) return {};
    std::this_thread::sleep_for(2s);
    Served figures;
    if (auto rate = test::measureUsage(std::to_string(program.pid()), seconds); rate.ok) figures.alone = rate;
    {
        const remote_bench::LoadClients page(program.port(), program.token(), 1, false);
        std::this_thread::sleep_for(1s);
        if (auto rate = test::measureUsage(std::to_string(program.pid()), seconds); rate.ok) figures.watched = rate;
    }
    return figures;
}

std::string cell(const std::optional<test::UsageRate>& rate) {
    if (!rate) return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%.1f/s, %.3f %%", rate->wakeUpsPerSecond, rate->corePercent);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const std::string oldBinary = argc > 2 && *argv[2] ? fs::absolute(argv[2]).string() : std::string();
    const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;
    const bool haveX = test::haveProgram("Xvfb");
    const auto ourWindow = haveX ? window(binary, seconds) : std::nullopt;
    const Served ourServed = served(binary, seconds);
    std::optional<test::UsageRate> oldWindow;
    Served oldServed;
    if (!oldBinary.empty()) {
        if (haveX) oldWindow = window(oldBinary, seconds);
        oldServed = served(oldBinary, seconds);
    }
    std::printf("idle_wakeups: wake-ups a second and share of one core over %.0f s, the editor idle\n", seconds);
    std::printf("  %-44s %22s %22s\n", "", "this build", oldBinary.empty() ? "issue measured" : "old build");
    const auto row = [&](const char* name, const std::optional<test::UsageRate>& ours,
                         const std::optional<test::UsageRate>& old, const char* issue) {
        std::printf("  %-44s %22s %22s\n", name, cell(ours).c_str(), oldBinary.empty() ? issue : cell(old).c_str());
    };
    row(haveX ? "window (goal: the blink phases)" : "window (no Xvfb)", ourWindow, oldWindow, "25.8/s, 0.15 %");
    row("--headless --serve, no page (goal 0)", ourServed.alone, oldServed.alone, "21-31/s");
    row("--headless --serve, one page watching", ourServed.watched, oldServed.watched, "-");
    return 0;
}
