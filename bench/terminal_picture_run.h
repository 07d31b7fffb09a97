#pragma once

// Real pixels in a real terminal emulator on a virtual X display: the
// program's terminal host rolling a script at a delay, draw size 2. The
// bytes a second it writes to the terminal while it rolls, the images a
// second, and the processor time of the program and of the emulator (which
// decodes and draws the images), each beside an older binary's.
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

namespace bench {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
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

// The emulator's command line with its options, up to the shell command it runs (which follows).
using EmulatorLine = std::vector<std::string> (*)(const std::vector<std::string>& options);

struct Figures {
    bool ok = false;
    const char* kind = "?";
    double kilobytesPerSecond = 0;
    double imagesPerSecond = 0;
    double programPercent = -1;
    double emulatorPercent = -1;
};

inline Figures measure(const std::string& binary, const std::string& display, const Terminal& terminal,
                       EmulatorLine emulator) {
    const fs::path directory = fs::temp_directory_path() / ("terminal_picture." + std::to_string(getpid()));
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
    std::vector<std::string> arguments = emulator(terminal.options);
    arguments.push_back(command);
    test::ChildProcess emulatorProcess(arguments, directory, {{"DISPLAY", display}});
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
    const std::string emulatorPid = std::to_string(emulatorProcess.pid());
    const test::ProcessUsage emulatorBefore = test::processUsage(emulatorPid);
    const test::UsageRate usage = test::measureUsage(pid, 8.0);
    const test::ProcessUsage emulatorAfter = test::processUsage(emulatorPid);
    emulatorProcess.waitForExit(60);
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
    if (emulatorBefore.ok && emulatorAfter.ok) {
        figures.emulatorPercent = 100.0 * (emulatorAfter.cpuSeconds - emulatorBefore.cpuSeconds) / usage.seconds;
    }
    return figures;
}

inline std::string figure(double value, const char* format) {
    if (value < 0) return "?";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

inline void print(const char* bench, const char* emulatorName, const Terminal& terminal, const Figures& now,
                  const Figures& old, bool withOld) {
    std::printf("%s, %s, delay %d, shown as %s:\n", bench, terminal.name, terminal.delay, now.kind);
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
        return f.programPercent < 0 || f.emulatorPercent < 0 ? -1.0 : f.programPercent + f.emulatorPercent;
    };
    std::printf("  of one core: the program %s %%, %s decoding and drawing %s %%, together %s %% (goal < 8 %%)\n",
                beside(now.programPercent, old.programPercent, "%.1f").c_str(), emulatorName,
                beside(now.emulatorPercent, old.emulatorPercent, "%.1f").c_str(),
                beside(sum(now), sum(old), "%.1f").c_str());
}

// Measures each terminal with the binary and the older one (when given) and prints them.
inline void measureAll(const char* bench, const char* emulatorName, const std::string& display,
                       const std::vector<Terminal>& terminals, EmulatorLine emulator, const std::string& binary,
                       const std::string& older) {
    for (const Terminal& terminal : terminals) {
        const Figures now = measure(binary, display, terminal, emulator);
        const Figures old = older.empty() ? Figures{} : measure(older, display, terminal, emulator);
        print(bench, emulatorName, terminal, now, old, !older.empty());
    }
}

}  // namespace bench
