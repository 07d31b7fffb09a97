#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program/program.h"
#include "app/start_up.h"
#include "editor/editor_screen.h"
#include "documents/readers/readers.h"
#include "files/picker.h"
#include "host/common/host_options.h"
#include "host/headless/run_headless.h"

#include "machine/machine.h"
#include "support/virtual_frontend.h"

// What the benchmarks share: the tests' virtual clock, which only the
// program's waits and polls move (as the headless host's), and the median
// of a set of timings.
namespace bench {

struct VirtualClock : test::VirtualFrontend {
    VirtualClock() : VirtualFrontend(headlessPollCostNs) {}
};

// A program started up and showing the editor, on the virtual clock.
struct EditorProgram {
    EditorProgram() : machine(config(), clock), program(machine) {
        app::startUp(program);
        editor::enterEditor(program);
    }
    static machine::MachineConfig config() {
        machine::MachineConfig c;
        c.workingDirectory = std::filesystem::temp_directory_path();
        return c;
    }
    VirtualClock clock;
    machine::Machine machine;
    program::Program program;
};

// A program started up with drive C: mapped to a folder of the benchmark's
// own, which is also where it starts.
struct DiskProgram {
    explicit DiskProgram(const std::filesystem::path& disk) : machine(config(disk), clock), program(machine) {
        app::startUp(program);
    }
    static machine::MachineConfig config(const std::filesystem::path& disk) {
        machine::MachineConfig c;
        c.drives = {{'C', disk}};
        c.workingDirectory = disk;
        return c;
    }
    VirtualClock clock;
    machine::Machine machine;
    program::Program program;
};

// Wall seconds of a whole headless run of the tape with drive C: mapped to
// disk and the working directory its parent.
inline double headlessTapeSeconds(const std::filesystem::path& disk, const std::string& tape) {
    auto options = std::get<host::HostOptions>(host::parseHostOptions({"--headless", "--drive", "C=" + disk.string()}));
    options.machine.workingDirectory = disk.parent_path();
    host::RunContext context = host::tapeRun(tape);
    context.openDocuments = documents::linkedDocumentReaders;
    std::ostringstream diagnostics;
    const auto start = std::chrono::steady_clock::now();
    host::headless::runHeadless(options, context, diagnostics);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The file picker building its list of the current directory.
struct ListTiming {
    double medianMs;
    std::size_t entries;  // what the list offers: directories, files, drives
};

inline ListTiming timeBuildList(program::Program& program, files::DialogMode mode, int runs) {
    std::vector<double> times;
    std::size_t entries = 0;
    for (int run = 0; run < runs; ++run) {
        files::FileDialog dialog;
        dialog.mode = mode;
        const auto start = std::chrono::steady_clock::now();
        files::buildList(program, dialog);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        entries = static_cast<std::size_t>(dialog.picker.last - 7);
    }
    return {median(times), entries};
}

}  // namespace bench
