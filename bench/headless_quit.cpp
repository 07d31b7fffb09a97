// A headless run of a tape that quits at once, timed from exec to exit, with
// the shared libraries the program loads and its peak resident memory.
// Usage: bench_headless_quit [BINARY [RUNS]]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// Spawns the binary again and again on a tape holding just a quit, one child at a time, and prints
// order statistics of the wall times. Each child yields a time, a peak memory and an exit status;
// main sorts the times, keeps the largest peak, and gives up at the first run that does not exit
// with 0. The libraries are counted separately, after the timed runs, so that count adds nothing
// to the figures.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The defaults stand when the spawn fails: status -1 can't be taken for a clean exit.
struct Timing {
    double ms = 0;
    double peakMiB = 0;
    int status = -1;
};

Timing runOnce(const std::vector<std::string>& command, char** environment) {
    // These pointers borrow the strings of command, which must outlive the spawn; the list has to
    // end in a null.
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Carried out in the child alone, so this process keeps its own output for the report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Timing timing;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would give the largest
        // over all children so far. ru_maxrss is in KB on Linux.
        wait4(pid, &status, 0, &usage);
        timing.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        timing.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        // A child ended by a signal has no exit code and counts as -1.
        timing.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return timing;
}

// The shared libraries the dynamic loader brings in at start (as ldd lists them).
int librariesAtStart(const std::string& binary) {
    // With this variable set the loader lists the libraries and exits without running the program.
    const std::string command = "LD_TRACE_LOADED_OBJECTS=1 '" + binary + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    int count = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::string(line).find(".so") != std::string::npos) ++count;
    }
    pclose(pipe);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    // Made absolute before the working directory changes below, or a relative path would no longer
    // lead to the binary.
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    // At least one run, even for an argument that is no number (atoi gives 0), so that times is
    // never empty when indexed.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const fs::path directory = fs::temp_directory_path() / ("headless_quit." + std::to_string(getpid()));
    fs::create_directories(directory);
    std::ofstream(directory / "quit.tape") << "quit\n";
    fs::current_path(directory);

    const std::vector<std::string> command{binary, "--tape", "quit.tape"};
    for (int i = 0; i < 5; ++i) runOnce(command, environ);  // page cache warm
    std::vector<double> times;
    double peak = 0;
    for (int i = 0; i < runs; ++i) {
        const Timing timing = runOnce(command, environ);
        if (timing.status != 0) {
            std::cerr << "headless_quit: the run ended with status " << timing.status << "\n";
            return 1;
        }
        times.push_back(timing.ms);
        peak = std::max(peak, timing.peakMiB);
    }
    std::sort(times.begin(), times.end());
    // With 200 runs the median is times[100] and the 90th percentile times[180]; multiplying by 9
    // before dividing by 10 keeps the integer index from becoming 0.
    std::printf(
        "headless quit tape, exec to exit: %.2f ms median, %.2f ms best, %.2f ms at the 90th percentile "
        "over %d runs (goal under 8 ms)\n",
        times[times.size() / 2], times.front(), times[times.size() * 9 / 10], runs);
    std::printf("peak resident memory %.1f MiB; %d shared libraries loaded at start\n", peak, librariesAtStart(binary));
    // Step out of the directory before it is removed.
    fs::current_path("/");
    fs::remove_all(directory);
    return 0;
}
