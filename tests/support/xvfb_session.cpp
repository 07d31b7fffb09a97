/*
 * Starts and ends the processes behind the window tests and reads what they produce. XvfbSession
 * forks an X server and learns its display number through a pipe; that display name is then what
 * runWithDisplay puts before a shell command. ChildProcess runs a program with its output in a log
 * file, and parsePpm turns a binary picture into an RgbImage.
 */
#include "support/xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/test_kind.h"

namespace test {

namespace {

// For a forked child only. The pointers stay valid because exec copies the strings; if it fails,
// _exit leaves without running the parent's exit handlers or flushing its copied buffers.
[[noreturn]] void execOrDie(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

bool haveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

XvfbSession::XvfbSession(const std::string& screen) {
    requireVisibleKind("Xvfb");
    if (!haveProgram("Xvfb")) {
        why_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    const int pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // Xvfb picks a free display itself and writes its number to the pipe.
        execOrDie({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"});
    }
    // With the parent's write end closed, read reports end of file when Xvfb dies early or the
    // fork failed, instead of waiting out the poll.
    close(fds[1]);
    std::string number;
    pollfd waitFor{fds[0], POLLIN, 0};
    // The ten seconds apply to each byte. Xvfb ends the number with a newline, so "42" and a
    // newline give the display ":42".
    while (poll(&waitFor, 1, 10'000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (pid < 0 || number.empty()) {
        why_ = "Xvfb did not start";
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return;
    }
    pid_ = pid;
    display_ = ":" + number;
}

XvfbSession::~XvfbSession() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

std::optional<std::string> runWithDisplay(const std::string& display, const std::string& command) {
    // The shell applies such a prefix to the first simple command of the line only.
    const std::string line = "DISPLAY=" + display + " " + command;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    const int status = pclose(pipe);
    if (status != 0) return std::nullopt;
    return out;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                           const std::map<std::string, std::string>& environment) {
    pid_ = fork();
    if (pid_ == 0) {
        // Done before the log is opened, so that child.log lands in the given directory.
        if (chdir(directory.c_str()) != 0) _exit(127);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int log = open("child.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execOrDie(arguments);
    }
}

ChildProcess::~ChildProcess() {
    // Once a status is held the child has been reaped, and its pid may belong to another process.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ChildProcess::signal(int number) const {
    if (pid_ > 0) kill(pid_, number);
}

std::optional<int> ChildProcess::waitForExit(double seconds) {
    // A child can be reaped only once, so the first result is kept for later calls.
    if (status_) return status_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            // A child ended by SIGKILL (9) gives 137, as a shell would report it.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return status_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// The point must lie inside the image. In a picture 10 wide, 2,1 starts at byte (1 * 10 + 2) * 3 =
// 36.
unsigned RgbImage::colour(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (static_cast<unsigned>(rgb[at]) << 16) | (static_cast<unsigned>(rgb[at + 1]) << 8) | rgb[at + 2];
}

std::optional<RgbImage> parsePpm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int maxValue = 0;
    RgbImage image;
    in >> magic >> image.width >> image.height >> maxValue;
    if (magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0) return std::nullopt;
    // Exactly one whitespace byte parts the header from the pixels; skipping more could swallow
    // pixels that look like whitespace.
    in.get();
    const std::size_t size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    image.rgb.resize(size);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(in.gcount()) != size) return std::nullopt;
    return image;
}

}  // namespace test
