#pragma once

#include <filesystem>
#include <string>

namespace test {

// What repeated kills of the real binary in the middle of its saves left.
struct KillTally {
    int kills = 0;            // runs killed before they ended
    int damagedScripts = 0;   // TALK.SRL not one whole version
    int damagedSettings = 0;  // SETUP.DAT not one whole line of three numbers
    int leftovers = 0;        // any other entry left in the folder, hidden ones too
};

// How often one run's tape saves each file: enough that a run outlasts the
// moment it is killed at (0 to 400 ms) even where saves cost no disk time.
inline constexpr int savesPerRun = 3000;

// Runs the binary again and again in a folder of its own (drive C: and the
// start directory), each time on a tape that saves the script over
// TALK.SRL and the settings to SETUP.DAT savesPerRun times, and kills it with
// SIGKILL after a random moment; checks both files after every kill.
KillTally killDuringSaves(const std::filesystem::path& binary, const std::filesystem::path& folder, int runs,
                          unsigned seed);

}  // namespace test
