/*
 * Runs a shell command line in the single pane of a private tmux server and drives it through
 * separate tmux client commands. The constructor starts the session first and only then asks for
 * the socket path, since a server must be there to answer. Keys, captures and pane values all pass
 * through tmux(), which names the server. How the program ended comes from status.txt instead, and
 * the destructor waits for that file before it kills the server.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/run_command.h"
#include "support/test_kind.h"

namespace test {

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so it closes the word, adds an escaped
    // quote and opens the word again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool tmuxInstalled() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

bool eventually(const std::function<bool()>& condition, double seconds, double intervalSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::duration<double>(intervalSeconds));
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts.
    return condition();
}

TmuxSession::TmuxSession(const std::filesystem::path& directory, int columns, int rows, const std::string& command)
    : directory_(directory) {
    requireVisibleKind("tmux");
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, the counter the sessions
    // within one process.
    server_ = "scriptroller-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    // The shell notes how the program ended: tmux itself may mark the pane
    // dead before it learns the exit status.
    const std::string line = "cd " + shellQuoted(directory.string()) + " && " + command +
                             "; echo $? > status.tmp && mv status.tmp status.txt";
    // The directory was quoted for the pane's shell; the whole line is quoted again here for the
    // shell that starts tmux.
    tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " + shellQuoted(line));
    tmux("set-option -g remain-on-exit on");
    // Asked while the server lives, because the destructor needs the path after kill-server.
    socket_ = paneValue("#{socket_path}");
}

TmuxSession::~TmuxSession() {
    // The program ends first, by a signal it handles: a hang-up in the middle
    // of its exit (under the leak checker, which stops the process to look)
    // could leave it stuck for ever.
    const std::string pid = programPid();
    if (!pid.empty() && exitStatus().empty()) {
        runCommand("kill -TERM " + pid + " 2>/dev/null");
        eventually([&] { return !exitStatus().empty(); }, 20.0);
    }
    tmux("kill-server");
    std::error_code error;
    if (!socket_.empty()) std::filesystem::remove(socket_, error);
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    // An empty configuration file keeps the user's own tmux settings out of the tests.
    return runCommand("LC_ALL=C.UTF-8 tmux -u -f /dev/null -L " + server_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::keys(const std::string& names) const { tmux("send-keys -t 0 " + names); }

std::string TmuxSession::capture(bool colours) const {
    return tmux(std::string("capture-pane -t 0 -p -N") + (colours ? " -e" : ""));
}

std::string TmuxSession::captureWithHistory() const { return tmux("capture-pane -t 0 -p -J -S -100"); }

std::string TmuxSession::paneValue(const std::string& format) const {
    std::string value = tmux("display-message -t 0 -p " + shellQuoted(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

std::string TmuxSession::programPid() const {
    const std::string shell = paneValue("#{pane_pid}");
    // The kernel lists the shell's children here, separated by blanks, and the first is taken. If
    // the file cannot be opened, pid stays empty.
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    std::string pid;
    children >> pid;
    return pid;
}

std::string TmuxSession::exitStatus() const {
    // The shell writes status.tmp and renames it, so a status is never read half written.
    std::ifstream in(directory_ / "status.txt");
    std::string status;
    std::getline(in, status);
    return status;
}

}  // namespace test
