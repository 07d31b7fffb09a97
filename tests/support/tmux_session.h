#pragma once

#include <filesystem>
#include <functional>
#include <string>

// A tmux server of its own with one pane that runs a shell command, for the
// terminal host's tests and benchmarks: keys in, screen out, the pane's
// program and how it ended.
namespace test {

// The text as one shell word.
std::string shellQuoted(const std::string& text);

bool tmuxInstalled();

// Polls a condition without a fixed sleep; gives up after a generous time
// so that a broken host fails instead of hanging.
bool eventually(const std::function<bool()>& condition, double seconds = 10.0, double intervalSeconds = 0.02);

class TmuxSession {
public:
    // Runs command (a shell command line) in directory, in a pane of this
    // size; the pane's shell writes the command's $? to status.txt there.
    TmuxSession(const std::filesystem::path& directory, int columns, int rows, const std::string& command);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    std::string tmux(const std::string& arguments) const;
    // Arguments of one send-keys, e.g. "F1" or "-l 'text'".
    void keys(const std::string& names) const;
    // The pane's cells as text, trailing blanks kept; with colours as SGR sequences.
    std::string capture(bool colours = false) const;
    // The screen and the lines scrolled off it.
    std::string captureWithHistory() const;
    std::string paneValue(const std::string& format) const;
    // The program's process: the child of the pane's shell ("" when none).
    std::string programPid() const;
    // The shell's $? after the program: the status, or 128 + the signal; "" while it runs.
    std::string exitStatus() const;

private:
    std::filesystem::path directory_;
    std::string server_;
    std::string socket_;  // the server's, removed at the end: tmux leaves it behind
};

}  // namespace test
