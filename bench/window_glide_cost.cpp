// What the glide costs beside the steps in the window: the rolling display
// at delay 0, draw size 2, full screen on a virtual 1920 x 1080 display (a
// picture of 1440 x 1080) with SDL's software renderer. For each build, with
// the glide and with --no-glide: the share of one core over 10 s of rolling,
// the presents a second, and the processor time of a present of the rolling
// display (the window's own count; a build that has none shows "-").
//
// Arguments: this build's binary (default build/scriptroller), the binary
// of the build to compare with (the one this work started from; without it
// the figures the issue measured stand beside ours), and how many rounds
// (default 3): each figure is the median of its rounds, the builds taking
// turns, so that a machine others share weighs on both alike.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "support/process_usage.h"
#include "support/stats_file.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Figures {
    double corePercent = 0;
    double presentsPerSecond = 0;
    std::optional<double> presentCpuMs;  // per present of the rolling display
};

std::optional<Figures> measure(const std::string& binary, bool glide) {
    const test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.ok()) return std::nullopt;
    const fs::path directory = fs::temp_directory_path() / ("window_glide_cost." + std::to_string(getpid()));
    fs::create_directories(directory);
    {
        std::ofstream(directory / "SETUP.DAT") << " 2             0             0 \r\n";
        std::ofstream tape(directory / "roll.tape");
        for (int line = 1; line <= 60; ++line)
            tape << "text The quick brown fox jumps over, line " << line << "\nkey Enter\n";
        tape << "key F3\nwait 40000\nquit\n";
    }
    const fs::path stats = directory / "stats.txt";
    std::vector<std::string> arguments{binary, "--window", "--fullscreen", "--tape",
                                       (directory / "roll.tape").string()};
    if (!glide) arguments.push_back("--no-glide");
    test::ChildProcess window(arguments, directory,
                              {{"DISPLAY", xvfb.display()},
                               {"SDL_VIDEODRIVER", "x11"},
                               {"SDL_AUDIODRIVER", "dummy"},
                               {"SDL_RENDER_DRIVER", "software"},
                               {"SCRIPTROLLER_WINDOW_STATS", stats.string()}});
    // Measured once the script is typed and the display rolls.
    std::this_thread::sleep_for(4s);
    const test::UsageRate usage = test::measureUsage(std::to_string(window.pid()), 10.0);
    window.signal(SIGTERM);
    window.waitForExit(20);
    auto counts = test::readStatsFile(stats);
    fs::remove_all(directory);
    if (!usage.ok || counts["graphics_seconds"] <= 0) return std::nullopt;
    Figures figures;
    figures.corePercent = usage.corePercent;
    figures.presentsPerSecond = counts["graphics_presents"] / counts["graphics_seconds"];
    if (counts.count("graphics_present_cpu_ms") && counts["graphics_presents"] > 0) {
        figures.presentCpuMs = counts["graphics_present_cpu_ms"] / counts["graphics_presents"];
    }
    return figures;
}

std::string text(const std::optional<double>& value, const char* format) {
    if (!value) return "-";
    char out[32];
    std::snprintf(out, sizeof out, format, *value);
    return out;
}

struct Build {
    std::optional<Figures> glide;
    std::optional<Figures> steps;
};

std::optional<double> median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of each figure over the rounds that measured it.
std::optional<Figures> medianOf(const std::vector<Figures>& rounds) {
    if (rounds.empty()) return std::nullopt;
    std::vector<double> core;
    std::vector<double> presents;
    std::vector<double> cpu;
    for (const Figures& round : rounds) {
        core.push_back(round.corePercent);
        presents.push_back(round.presentsPerSecond);
        if (round.presentCpuMs) cpu.push_back(*round.presentCpuMs);
    }
    return Figures{*median(core), *median(presents), median(cpu)};
}

// Rounds of glide and steps for each binary, taking turns.
std::vector<Build> measureBuilds(const std::vector<std::string>& binaries, int rounds) {
    std::vector<std::vector<Figures>> glide(binaries.size());
    std::vector<std::vector<Figures>> steps(binaries.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < binaries.size(); ++i) {
            if (auto figures = measure(binaries[i], true)) glide[i].push_back(*figures);
            if (auto figures = measure(binaries[i], false)) steps[i].push_back(*figures);
        }
    }
    std::vector<Build> builds;
    for (std::size_t i = 0; i < binaries.size(); ++i) builds.push_back({medianOf(glide[i]), medianOf(steps[i])});
    return builds;
}

void printRow(const char* name, const Build& ours, const Build& old, const char* format,
              std::optional<double> (*pick)(const Build&), const char* issue) {
    std::printf("  %-36s %14s %14s\n", name, text(pick(ours), format).c_str(),
                old.glide || old.steps ? text(pick(old), format).c_str() : issue);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const std::string oldBinary = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
    if (!test::haveProgram("Xvfb")) {
        std::printf("window_glide_cost: Xvfb is missing; nothing measured\n");
        return 0;
    }
    const int rounds = argc > 3 ? std::max(std::atoi(argv[3]), 1) : 3;
    std::vector<std::string> binaries{binary};
    if (!oldBinary.empty()) binaries.push_back(oldBinary);
    const std::vector<Build> builds = measureBuilds(binaries, rounds);
    const Build ours = builds[0];
    const Build old = builds.size() > 1 ? builds[1] : Build{};
    if (!ours.glide || !ours.steps) {
        std::printf("window_glide_cost: the window did not roll; nothing measured\n");
        return 1;
    }
    using Pick = std::optional<double> (*)(const Build&);
    const Pick glideCore = [](const Build& b) { return b.glide ? std::optional(b.glide->corePercent) : std::nullopt; };
    const Pick stepsCore = [](const Build& b) { return b.steps ? std::optional(b.steps->corePercent) : std::nullopt; };
    const Pick more = [](const Build& b) -> std::optional<double> {
        if (!b.glide || !b.steps || b.steps->corePercent <= 0) return std::nullopt;
        return 100.0 * (b.glide->corePercent - b.steps->corePercent) / b.steps->corePercent;
    };
    const Pick glidePresents = [](const Build& b) {
        return b.glide ? std::optional(b.glide->presentsPerSecond) : std::nullopt;
    };
    const Pick stepsPresents = [](const Build& b) {
        return b.steps ? std::optional(b.steps->presentsPerSecond) : std::nullopt;
    };
    const Pick glideCpu = [](const Build& b) { return b.glide ? b.glide->presentCpuMs : std::nullopt; };
    const Pick stepsCpu = [](const Build& b) { return b.steps ? b.steps->presentCpuMs : std::nullopt; };
    std::printf(
        "window_glide_cost: rolling at delay 0, draw size 2, full screen on 1920x1080 (picture 1440x1080), "
        "software renderer, the median of %d rounds of 10 s\n",
        rounds);
    std::printf("  %-36s %14s %14s\n", "", "this build", oldBinary.empty() ? "issue measured" : "old build");
    printRow("glide: % of one core (goal < 9)", ours, old, "%.2f", glideCore, "11.3");
    printRow("--no-glide: % of one core", ours, old, "%.2f", stepsCore, "8.4");
    printRow("glide beside steps, % more (goal <= 5)", ours, old, "%+.1f", more, "+34.5");
    printRow("glide: presents/s", ours, old, "%.1f", glidePresents, "-");
    printRow("--no-glide: presents/s", ours, old, "%.1f", stepsPresents, "-");
    printRow("glide: CPU ms a present (goal <= 1)", ours, old, "%.3f", glideCpu, "about 1.5");
    printRow("--no-glide: CPU ms a present", ours, old, "%.3f", stepsCpu, "-");
    return 0;
}
