// Building the picker's list for a directory of 2000 files and 200
// subdirectories: the listings, the sorts and the drive probes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/program.h"
#include "bench_support.h"
#include "app/start_up.h"
#include "files/picker.h"
#include "machine/machine.h"

namespace fs = std::filesystem;

int main() {
    const fs::path disk = fs::temp_directory_path() / "scriptroller-bench-picker";
    fs::remove_all(disk);
    fs::create_directories(disk);
    for (int k = 0; k < 200; ++k) fs::create_directories(disk / ("DIR" + std::to_string(199 - k)));
    for (int k = 0; k < 2000; ++k) std::ofstream(disk / ("F" + std::to_string((k * 7919) % 2000) + ".SRL")) << "x\r\n";

    bench::DiskProgram bench(disk);
    app::Program& program = bench.program;

    for (const auto mode : {files::DialogMode::Load, files::DialogMode::Save}) {
        std::vector<double> times;
        std::size_t entries = 0;
        for (int run = 0; run < 11; ++run) {
            files::FileDialog dialog;
            dialog.mode = mode;
            const auto start = std::chrono::steady_clock::now();
            files::buildList(program, dialog);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            entries = static_cast<std::size_t>(dialog.picker.last - 7);
        }
        std::sort(times.begin(), times.end());
        std::printf("%s mode: list of %zu entries built in %.2f ms (median of %zu)\n",
                    mode == files::DialogMode::Load ? "Load" : "Save", entries, times[times.size() / 2],
                    times.size());
    }
    fs::remove_all(disk);
    return 0;
}
