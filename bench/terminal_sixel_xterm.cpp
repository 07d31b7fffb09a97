// Real pixels in a real terminal: the program's terminal host in xterm
// started as a VT340 (sixel graphics) on a virtual X display, the display
// rolling a script at delay 0 (its fastest) and 50, draw size 2. Prints the
// bytes per second the program writes to the terminal while it rolls, and
// the processor time of the program and of xterm (which decodes the
// images), for xterm with its own font and for larger ones. Arguments: the
// binary (default build/scriptroller) and, to print beside each figure, an
// older binary to measure the same way. Needs Xvfb and xterm; says so when
// either is missing.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/process_usage.h"
#include "support/stats_file.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

struct Terminal {
    const char* name;
    int delay;
    std::vector<std::string> options;  // geometry and font
};

struct Figures {
    bool ok = false;
    const char* kind = "?";
    double kilobytesPerSecond = 0;
    double imagesPerSecond = 0;
    double programPercent = -1;
    double xtermPercent = -1;
};

Figures measure(const std::string& binary, const std::string& display, const Terminal& terminal) {
    const fs::path directory = fs::temp_directory_path() / ("terminal_sixel." + std::to_string(getpid()));
    fs::create_directories(directory);
    {
        std::ofstream(directory / "SETUP.DAT") << " 2             0            " << terminal.delay << " \r\n";
        std::ofstream tape(directory / "roll.tape");
        // A line in pieces the keyboard's 15 keys take whole.
        for (int line = 1; line <= 60; ++line) {
            tape << "text Four score \ntext and seven \ntext years ago, " << line << "\nkey Enter\n";
        }
        tape << "key F3\nwait 14000\nquit\n";
    }
    const fs::path stats = directory / "stats.txt";
    const std::string command = "echo $$ > pid; SCRIPTROLLER_TERMINAL_STATS=" + stats.string() + " exec " + binary +
                                " --terminal --tape roll.tape";
    std::vector<std::string> arguments{"xterm", "-ti", "vt340", "-b", "0", "-bw", "0", "+sb"};
    arguments.insert(arguments.end(), terminal.options.begin(), terminal.options.end());
    arguments.insert(arguments.end(), {"-e", "sh", "-c", command});
    test::ChildProcess xterm(arguments, directory, {{"DISPLAY", display}});
    std::string pid;
    for (int attempt = 0; attempt < 100 && pid.empty(); ++attempt) {
        std::this_thread::sleep_for(100ms);
        pid = readFile(directory / "pid");
    }
    if (pid.empty()) {
        fs::remove_all(directory);
        return {};
    }
    // Typed, started, and rolling for a while: then measured.
    std::this_thread::sleep_for(3s);
    const std::string xtermPid = std::to_string(xterm.pid());
    const test::ProcessUsage xtermBefore = test::processUsage(xtermPid);
    const test::UsageRate usage = test::measureUsage(pid, 8.0);
    const test::ProcessUsage xtermAfter = test::processUsage(xtermPid);
    xterm.waitForExit(60);
    const auto counts = test::readStatsFile(stats);
    fs::remove_all(directory);
    const double seconds = counts.count("graphics_seconds") ? counts.at("graphics_seconds") : 0.0;
    if (seconds <= 0 || !counts.count("graphics_kind")) return {};
    const char* kinds[] = {"braille", "sixel", "kitty"};
    const int kind = static_cast<int>(counts.at("graphics_kind"));
    Figures figures;
    figures.ok = true;
    figures.kind = kind >= 0 && kind < 3 ? kinds[kind] : "?";
    figures.kilobytesPerSecond = counts.at("graphics_bytes") / seconds / 1024.0;
    figures.imagesPerSecond = counts.at("graphics_frames") / seconds;
    if (usage.ok) figures.programPercent = usage.corePercent;
    if (xtermBefore.ok && xtermAfter.ok) {
        figures.xtermPercent = 100.0 * (xtermAfter.cpuSeconds - xtermBefore.cpuSeconds) / usage.seconds;
    }
    return figures;
}

std::string figure(double value, const char* format) {
    if (value < 0) return "?";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void print(const Terminal& terminal, const Figures& now, const Figures& old, bool withOld) {
    std::printf("terminal_sixel_xterm, %s, delay %d, shown as %s:\n", terminal.name, terminal.delay, now.kind);
    if (!now.ok) {
        std::printf("  the display did not roll; nothing measured\n");
        return;
    }
    const auto beside = [&](double value, double before, const char* format) {
        std::string text = figure(value, format);
        if (withOld) text += " (was " + (old.ok ? figure(before, format) : std::string("?")) + ")";
        return text;
    };
    std::printf("  to the terminal while rolling: %s KB/s (goal < 150 KB/s), %s images/s\n",
                beside(now.kilobytesPerSecond, old.kilobytesPerSecond, "%.1f").c_str(),
                beside(now.imagesPerSecond, old.imagesPerSecond, "%.1f").c_str());
    const auto sum = [](const Figures& f) {
        return f.programPercent < 0 || f.xtermPercent < 0 ? -1.0 : f.programPercent + f.xtermPercent;
    };
    std::printf("  of one core: the program %s %%, xterm decoding and drawing %s %%, together %s %% (goal < 8 %%)\n",
                beside(now.programPercent, old.programPercent, "%.1f").c_str(),
                beside(now.xtermPercent, old.xtermPercent, "%.1f").c_str(),
                beside(sum(now), sum(old), "%.1f").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const std::string older = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
    if (!test::haveProgram("Xvfb") || !test::haveProgram("xterm")) {
        std::cout << "terminal_sixel_xterm: Xvfb or xterm is missing; nothing measured\n";
        return 0;
    }
    const test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.ok()) {
        std::cout << "terminal_sixel_xterm: " << xvfb.why() << "; nothing measured\n";
        return 0;
    }
    const std::vector<std::string> dejaVu10{"-geometry", "120x40+0+0", "-fa", "DejaVu Sans Mono", "-fs", "10"};
    const Terminal terminals[] = {
        {"120 x 40 of DejaVu Sans Mono 10", 0, dejaVu10},
        {"120 x 40 of DejaVu Sans Mono 10", 50, dejaVu10},
        // The program needs 80 x 25 cells; xterm comes with 80 x 24.
        {"xterm of 80 x 25 of its own 6 x 13 font", 0, {"-geometry", "80x25+0+0"}},
        {"160 x 48 of DejaVu Sans Mono 12", 0, {"-geometry", "160x48+0+0", "-fa", "DejaVu Sans Mono", "-fs", "12"}},
    };
    for (const Terminal& terminal : terminals) {
        const Figures now = measure(binary, xvfb.display(), terminal);
        const Figures old = older.empty() ? Figures{} : measure(older, xvfb.display(), terminal);
        print(terminal, now, old, !older.empty());
    }
    return 0;
}
