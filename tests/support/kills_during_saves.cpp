/*
 * Starts the binary on a long saving tape, kills it after a random delay and checks that both
 * saved files are whole. All runs share one folder, so each starts from what the last one left. A
 * final run on a tape that only quits is left to end by itself, and then every other entry in the
 * folder is counted. The seed fixes the sequence of delays, though not the point a save has
 * reached when the kill comes.
 */
#include "support/kills_during_saves.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace test {

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One whole save: a single line "ROUND n" padded to 32, then CR LF.
bool wholeScript(const std::string& bytes) {
    if (bytes.size() != 34 || bytes.compare(0, 6, "ROUND ") != 0 || bytes.compare(32, 2, "\r\n") != 0) return false;
    // In "ROUND 12" the digits end at 8 and the next byte that is no space is the CR at 32.
    // Without a digit digitsEnd stays 6 and the script counts as damaged.
    const std::size_t digitsEnd = bytes.find_first_not_of("0123456789", 6);
    return digitsEnd > 6 && digitsEnd <= 32 && bytes.find_first_not_of(' ', digitsEnd) == 32;
}

// The line SETUP.DAT holds: three numbers, each after a sign position and
// followed by spaces, then CR LF.
bool wholeSettings(const std::string& bytes) {
    std::size_t at = 0;
    for (int number = 0; number < 3; ++number) {
        if (at >= bytes.size() || (bytes[at] != ' ' && bytes[at] != '-')) return false;
        const std::size_t digitsEnd = bytes.find_first_not_of("0123456789", at + 1);
        if (digitsEnd == std::string::npos || digitsEnd == at + 1 || bytes[digitsEnd] != ' ') return false;
        if (number == 2) {
            at = digitsEnd + 1;
            break;
        }
        // The padding runs into the next number's sign position.
        const std::size_t next = bytes.find_first_not_of(' ', digitsEnd + 1);
        if (next == std::string::npos) return false;
        // A minus is itself the sign position; otherwise it is the space just before the digits,
        // so for a 10 that starts at 15 the next number begins at 14.
        at = bytes[next] == '-' ? next : next - 1;
    }
    // Exactly one space and CR LF may follow the third number, so both a cut line and leftover
    // bytes behind it fail.
    return bytes.size() >= 33 && bytes.substr(at) == "\r\n";
}

std::string savingTape(int rounds) {
    std::string tape;
    for (int round = 1; round <= rounds; ++round) {
        tape += "key Home\ntext ROUND " + std::to_string(round) + "\nkey F10\n";
        tape += "key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace\n";
        tape += "key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace\n";
        tape += "text TALK\nkey Enter\nkey Y\nkey Alt+C\nkey +\nkey S\n";
    }
    return tape;
}

// The binary on a tape, started in disk as drive C:.
pid_t startBinary(const fs::path& binary, const fs::path& disk, const fs::path& tape) {
    const pid_t child = ::fork();
    // The child must leave this block through exec or _exit: returning would carry on with the
    // test in a second process, and a plain exit would flush stream buffers copied from the
    // parent.
    if (child == 0) {
        if (::chdir(disk.c_str()) != 0) ::_exit(126);
        const std::string drive = "C=" + disk.string();
        ::execl(binary.c_str(), binary.c_str(), "--drive", drive.c_str(), "--tape", tape.c_str(), nullptr);
        ::_exit(127);
    }
    return child;
}

}  // namespace

KillTally killDuringSaves(const fs::path& binary, const fs::path& folder, int runs, unsigned seed) {
    const fs::path disk = folder / "disk";
    fs::create_directories(disk);
    // "ROUND 0" has 7 characters, so 25 spaces fill it to 32. Both files start out whole, and a
    // kill before the first save counts as no damage.
    std::ofstream(disk / "TALK.SRL", std::ios::binary) << "ROUND 0" << std::string(25, ' ') << "\r\n";
    std::ofstream(disk / "SETUP.DAT", std::ios::binary) << " 2             10            0 \r\n";
    const fs::path tape = folder / "saves.tape";
    std::ofstream(tape) << savingTape(savesPerRun);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 400);
    KillTally tally;
    for (int run = 0; run < runs; ++run) {
        const pid_t child = startBinary(binary, disk, tape);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        int status = 0;
        // A result of 0 means the child still runs. It is then killed and waited for, so it can no
        // longer write while the files are checked. A child that ended by itself is reaped by this
        // call and is not counted as a kill.
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ++tally.kills;
        }
        tally.damagedScripts += !wholeScript(contentOf(disk / "TALK.SRL"));
        tally.damagedSettings += !wholeSettings(contentOf(disk / "SETUP.DAT"));
    }
    // The next start tidies what a kill left (files older than a moment);
    // whatever remains after it counts.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const fs::path quit = folder / "quit.tape";
    std::ofstream(quit) << "quit\n";
    int status = 0;
    ::waitpid(startBinary(binary, disk, quit), &status, 0);
    for (const auto& entry : fs::directory_iterator(disk)) {
        const std::string name = entry.path().filename();
        tally.leftovers += name != "TALK.SRL" && name != "SETUP.DAT";
    }
    return tally;
}

}  // namespace test
