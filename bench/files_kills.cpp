// Kills the real binary (headless) with SIGKILL at random moments while it
// saves the script and the settings again and again, and counts the files
// left damaged and the entries left behind. Usage: bench_files_kills [RUNS]
// [BINARY] (the binary of this build by default).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/kills_during_saves.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1500;
    const fs::path binary =
        argc > 2 ? fs::absolute(argv[2]) : fs::canonical("/proc/self/exe").parent_path().parent_path() / "scriptroller";
    const fs::path folder = fs::temp_directory_path() / ("scriptroller-bench-kills-" + std::to_string(::getpid()));
    const test::KillTally tally = test::killDuringSaves(binary, folder, runs, 20240611);
    std::printf(
        "%d runs, %d killed in the middle of saving (a run's tape saves the script and the settings %d "
        "times each)\n",
        runs, tally.kills, test::savesPerRun);
    std::printf("  damaged script files:   %d (goal 0)\n", tally.damagedScripts);
    std::printf("  damaged settings files: %d (goal 0)\n", tally.damagedSettings);
    std::printf("  entries left behind:    %d (goal 0)\n", tally.leftovers);
    fs::remove_all(folder);
    return 0;
}
