// Opening a folder of 50 000 files in the picker: the list built in the
// program (median of several builds), and the real binary's F5 from the
// keypress to the drawn list, as the headless host plays it (the time of a
// run that opens the dialog less that of one that does not).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "files/picker.h"

namespace fs = std::filesystem;

namespace {

constexpr int fileCount = 50000;

double secondsOfRun(const fs::path& binary, const fs::path& disk, const fs::path& tape) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::chdir(disk.c_str());
        const std::string drive = "C=" + disk.string();
        ::execl(binary.c_str(), binary.c_str(), "--drive", drive.c_str(), "--tape", tape.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Usage: bench_files_picker_large [BINARY] (the binary of this build by
// default), so that another build can be measured beside this one.
int main(int argc, char** argv) {
    const fs::path root = fs::temp_directory_path() / ("scriptroller-bench-large-" + std::to_string(::getpid()));
    const fs::path disk = root / "disk";
    fs::create_directories(disk);
    // Names as people have them: most fit 8.3, some need a short name.
    for (int k = 0; k < fileCount; ++k) {
        const std::string name =
            k % 5 == 0 ? "Talk number " + std::to_string(k) + ".txt" : "T" + std::to_string(k) + ".SRL";
        std::ofstream(disk / name) << "x\r\n";
    }
    for (int k = 0; k < 20; ++k) fs::create_directories(disk / ("DIR" + std::to_string(k)));

    const auto inTheProgram = [&](const char* folder) {
        bench::DiskProgram bench(disk);
        for (const auto mode : {files::DialogMode::Load, files::DialogMode::Save}) {
            const bench::ListTiming timing = bench::timeBuildList(bench.program, mode, 5);
            std::printf("%s mode, in the program, %s folder: list of %zu entries built in %.1f ms (median of 5)\n",
                        mode == files::DialogMode::Load ? "Load" : "Save", folder, timing.entries, timing.medianMs);
        }
    };
    // A folder changed a moment ago is read afresh at every listing; one
    // that has stood for a while (as a folder of 50 000 files has) keeps the
    // names read at the start.
    inTheProgram("just written");
    const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, disk.c_str(), anHourAgo, 0);
    inTheProgram("settled");

    const fs::path binary =
        argc > 1 ? fs::absolute(argv[1]) : fs::canonical("/proc/self/exe").parent_path().parent_path() / "scriptroller";
    const fs::path plain = root / "plain.tape";
    const fs::path picker = root / "picker.tape";
    std::ofstream(plain) << "screen " << (root / "s.txt").string() << "\nquit\n";
    std::ofstream(picker) << "key F5\nscreen " << (root / "s.txt").string() << "\nquit\n";
    std::vector<double> without;
    std::vector<double> with;
    for (int run = 0; run < 7; ++run) {
        without.push_back(secondsOfRun(binary, disk, plain));
        with.push_back(secondsOfRun(binary, disk, picker));
    }
    std::printf(
        "real binary, headless, settled folder: start to quit %.1f ms; with F5 to the drawn Load list %.1f ms; "
        "the picker's share %.1f ms (medians of %zu; goal under 250 ms)\n",
        bench::median(without) * 1000, bench::median(with) * 1000,
        (bench::median(with) - bench::median(without)) * 1000, with.size());
    fs::remove_all(root);
    return 0;
}
