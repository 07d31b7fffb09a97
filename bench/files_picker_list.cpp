// Building the picker's list for a directory of 2000 files and 200
// subdirectories: the listings, the sorts and the drive probes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "program/program.h"
#include "bench_support.h"
#include "app/start_up.h"
#include "files/picker.h"
#include "machine/machine.h"

namespace fs = std::filesystem;

int main() {
    const fs::path disk = fs::temp_directory_path() / "scriptroller-bench-picker";
    // A directory left by an interrupted run would add its entries to the count, so the tree
    // starts empty.
    fs::remove_all(disk);
    fs::create_directories(disk);
    for (int k = 0; k < 200; ++k) fs::create_directories(disk / ("DIR" + std::to_string(199 - k)));
    // 7919 shares no factor with 2000, so k * 7919 modulo 2000 gives each number from 0 to 1999
    // exactly once, in scattered order: k = 1 gives F1919, k = 2 gives F1838. The sort therefore
    // gets names that were not created in order.
    for (int k = 0; k < 2000; ++k) std::ofstream(disk / ("F" + std::to_string((k * 7919) % 2000) + ".SRL")) << "x\r\n";

    bench::DiskProgram bench(disk);
    program::Program& program = bench.program;

    for (const auto mode : {files::DialogMode::Load, files::DialogMode::Save}) {
        const bench::ListTiming timing = bench::timeBuildList(program, mode, 11);
        std::printf("%s mode: list of %zu entries built in %.2f ms (median of 11)\n",
                    mode == files::DialogMode::Load ? "Load" : "Save", timing.entries, timing.medianMs);
    }
    fs::remove_all(disk);
    return 0;
}
