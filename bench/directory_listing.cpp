// How long the disk services take to build a file picker's listing of a
// large directory: the counts and names of its subdirectories ("*.*" -16)
// and of its files ("*.*" 0), as the picker asks for them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "machine/frontend.h"
#include "machine/machine.h"
#include "bench_support.h"
#include "services/disk.h"

namespace {

namespace fs = std::filesystem;

// start must come from steady_clock, which adjustments of the system time do not move. The result
// keeps its fraction, so 1.5 ms is 1.5.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    // The process id gives each running benchmark a folder of its own, so the remove_all at the
    // end cannot take another run's files.
    const fs::path root = fs::temp_directory_path() / ("scriptroller-bench-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // Half the files have names that need a generated short name.
    for (int i = 0; i < 2000; ++i) {
        // i = 1 gives "SPEECH1.SRL" and i = 0 "talk number 0.txt": 1000 names of each form, the
        // second with spaces.
        const std::string name =
            i % 2 ? "SPEECH" + std::to_string(i) + ".SRL" : "talk number " + std::to_string(i) + ".txt";
        std::ofstream(root / name) << "x";
    }
    for (int i = 0; i < 200; ++i) fs::create_directory(root / ("DIR" + std::to_string(i)));

    machine::MachineConfig config;
    config.drives = {{'C', root}};
    config.workingDirectory = root;
    bench::VirtualClock frontend;
    machine::Machine pc(config, frontend);

    // The counts come first because they size the slot vectors that the name reads fill; the same
    // pattern and attribute must go to both.
    auto listing = [&] {
        const services::DirCount directories = services::countDirEntries(pc, "*.*", -16);
        const services::DirCount files = services::countDirEntries(pc, "*.*", 0);
        std::vector<services::DirNameSlot> directoryNames(directories.count);
        std::vector<services::DirNameSlot> fileNames(files.count);
        services::readDirNames(pc, "*.*", -16, directoryNames);
        services::readDirNames(pc, "*.*", 0, fileNames);
        return std::pair{directories.count, files.count};
    };

    auto start = std::chrono::steady_clock::now();
    // This is the first listing asked of pc, so it is timed apart from the repeats.
    const auto [directories, files] = listing();
    const double first = millisecondsSince(start);
    constexpr int rounds = 20;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) listing();
    // A mean, not a median: one round slower by 20 ms adds 1 ms.
    const double repeated = millisecondsSince(start) / rounds;

    std::printf("directory listing of %u directories and %u files (2 counts + 2 name reads)\n", directories, files);
    std::printf("  first listing (short names made): %.2f ms\n", first);
    std::printf("  later listings, mean of %d:       %.2f ms\n", rounds, repeated);
    std::printf("  goal for the whole picker list:   50 ms\n");
    fs::remove_all(root);
    return 0;
}
