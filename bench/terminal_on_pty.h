#pragma once

// The terminal host in this process on a pseudo-terminal whose other end a
// thread reads, as a terminal emulator would: a script is typed, the
// display started from the first line, and its bands (one key poll each)
// counted over a span of the real clock, beside the processor time of the
// host's thread, the frames it wrote and the bytes they took.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/common/host_options.h"
#include "host/common/run_program.h"
#include "host/terminal/terminal_frontend.h"
#include "host/terminal/terminal_session.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"

namespace bench {

struct PtyRolling {
    long long bands = 0;  // 0: the display did not roll
    double seconds = 0;
    double cpuSeconds = 0;
    std::int64_t frames = 0;
    long long bytes = 0;
};

namespace pty_detail {

inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The terminal host, counting the display's bands and ending the run after the span.
class MeasuringFrontend : public host::terminal::TerminalFrontend {
public:
    MeasuringFrontend(host::terminal::TerminalSession& session, const host::HostOptions& options,
                      const std::atomic<long long>& bytes, double spanSeconds)
        : TerminalFrontend(session, options, {}), bytes_(bytes), spanNs_(static_cast<std::int64_t>(spanSeconds * 1e9)) {
    }

    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override {
        TerminalFrontend::sleepUntil(machine, deadlineNs);
        check();
    }
    void keyPoll(machine::Machine& machine, bool idle) override {
        if (machine::currentScreen(machine).kind == machine::ScreenKind::Graphics) {
            if (bands_ == 0) {
                startNs_ = nowNs();
                startCpu_ = threadCpuSeconds();
                startFrames_ = framesWritten();
                startBytes_ = bytes_.load();
            }
            ++bands_;
        }
        TerminalFrontend::keyPoll(machine, idle);
        check();
    }

    PtyRolling result;

private:
    void check() {
        const std::int64_t now = nowNs();
        if (bands_ > 0 && now - startNs_ >= spanNs_) {
            result = {bands_, static_cast<double>(now - startNs_) / 1e9, threadCpuSeconds() - startCpu_,
                      framesWritten() - startFrames_, bytes_.load() - startBytes_};
            throw machine::PowerOff{0, {}};
        }
        if (bands_ == 0 && now >= spanNs_ + 20'000'000'000LL) throw machine::PowerOff{0, {}};
    }

    const std::atomic<long long>& bytes_;
    std::int64_t spanNs_;
    long long bands_ = 0;
    std::int64_t startNs_ = 0;
    double startCpu_ = 0;
    std::int64_t startFrames_ = 0;
    long long startBytes_ = 0;
};

}  // namespace pty_detail

// setup: the SETUP.DAT line; lines: how many script lines to type.
inline PtyRolling rollOnPty(const std::string& setup, int lines, double spanSeconds) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return {};
    const auto dir = std::filesystem::temp_directory_path() / ("scriptroller-roll-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "SETUP.DAT") << setup;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);

    std::atomic<long long> bytes{0};
    std::atomic<bool> done{false};
    std::thread terminal([&] {
        // Types the script a key at a time (the keyboard buffer holds 15),
        // starts the display from the first line, and reads all the host writes.
        std::string script;
        for (int line = 1; line <= lines; ++line) script += "LINE " + std::to_string(line) + " OF THE ROLLING SCRIPT\r";
        script += "\x1bOR";  // F3
        std::size_t typed = 0;
        const auto start = std::chrono::steady_clock::now();
        char buffer[65536];
        while (!done) {
            pollfd output{master, POLLIN, 0};
            if (::poll(&output, 1, 10) > 0) {
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) bytes += n;
            }
            if (typed < script.size() && std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500)) {
                const std::size_t chunk = script.compare(typed, 3, "\x1bOR") == 0 ? 3 : 1;
                if (::write(master, script.data() + typed, chunk) > 0) typed += chunk;
                std::this_thread::sleep_for(std::chrono::milliseconds(chunk == 3 ? 0 : 3));
            }
        }
    });

    PtyRolling result;
    {
        // As the command line gives them, so that the font is found.
        host::HostOptions options = std::get<host::HostOptions>(host::parseHostOptions({"--terminal"}));
        options.machine.workingDirectory = dir;
        host::terminal::TerminalSession session(slave, slave);
        pty_detail::MeasuringFrontend frontend(session, options, bytes, spanSeconds);
        std::ostringstream diagnostics;
        host::runProgramOn(frontend, options, {}, diagnostics);
        session.restore();
        result = frontend.result;
    }
    done = true;
    terminal.join();
    ::close(master);
    ::close(slave);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace bench
