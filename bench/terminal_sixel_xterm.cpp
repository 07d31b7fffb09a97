// Real pixels in a real terminal: the program's terminal host in xterm
// started as a VT340 (sixel graphics) on a virtual X display, the display
// rolling a script at delay 50, draw size 2. Prints the bytes per second the
// program writes to the terminal while it rolls, and the processor time of
// the program (and of xterm, which decodes the images), for xterm with its
// own font and for larger ones. Needs Xvfb and
// xterm; says so when either is missing.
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
    std::vector<std::string> options;  // geometry and font
};

void measure(const std::string& binary, const std::string& display, const Terminal& terminal) {
    const fs::path directory = fs::temp_directory_path() / ("terminal_sixel." + std::to_string(getpid()));
    fs::create_directories(directory);
    {
        std::ofstream(directory / "SETUP.DAT") << " 2             0            50 \r\n";
        std::ofstream tape(directory / "roll.tape");
        for (int line = 1; line <= 60; ++line) tape << "text Four score and seven years, " << line << "\nkey Enter\n";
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
        std::cout << "terminal_sixel_xterm (" << terminal.name << "): the program did not start\n";
        fs::remove_all(directory);
        return;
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
    if (seconds <= 0 || !counts.count("graphics_kind")) {
        std::cout << "terminal_sixel_xterm (" << terminal.name << "): the display did not roll\n";
        return;
    }
    const char* kinds[] = {"braille", "sixel", "kitty"};
    const int kind = static_cast<int>(counts.at("graphics_kind"));
    std::printf("terminal_sixel_xterm, %s, shown as %s:\n", terminal.name, kind >= 0 && kind < 3 ? kinds[kind] : "?");
    std::printf("  to the terminal while rolling: %.1f KB/s (goal < 150 KB/s), %.1f images/s, %.1f KB an image\n",
                counts.at("graphics_bytes") / seconds / 1024.0, counts.at("graphics_frames") / seconds,
                counts.at("graphics_bytes") / std::max(counts.at("graphics_frames"), 1.0) / 1024.0);
    if (usage.ok) std::printf("  the program: %.1f %% of one core (goal < 5 %%)\n", usage.corePercent);
    if (xtermBefore.ok && xtermAfter.ok) {
        std::printf("  xterm, decoding and drawing: %.1f %% of one core\n",
                    100.0 * (xtermAfter.cpuSeconds - xtermBefore.cpuSeconds) / usage.seconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    if (!test::haveProgram("Xvfb") || !test::haveProgram("xterm")) {
        std::cout << "terminal_sixel_xterm: Xvfb or xterm is missing; nothing measured\n";
        return 0;
    }
    const test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.ok()) {
        std::cout << "terminal_sixel_xterm: " << xvfb.why() << "; nothing measured\n";
        return 0;
    }
    const Terminal terminals[] = {
        // The program needs 80 x 25 cells; xterm comes with 80 x 24.
        {"xterm of 80 x 25 of its own 6 x 13 font", {"-geometry", "80x25+0+0"}},
        {"80 x 25 of DejaVu Sans Mono 12", {"-geometry", "80x25+0+0", "-fa", "DejaVu Sans Mono", "-fs", "12"}},
        {"120 x 40 of DejaVu Sans Mono 10", {"-geometry", "120x40+0+0", "-fa", "DejaVu Sans Mono", "-fs", "10"}},
    };
    for (const Terminal& terminal : terminals) measure(binary, xvfb.display(), terminal);
    return 0;
}
