// CPU use of the terminal host while the display rolls (delay 50, draw size
// 2), beside the bands the display moves and the frames the host writes per
// second. The host runs in this process on a pseudo-terminal whose other end
// this benchmark reads, as a terminal emulator would.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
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

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::atomic<long long> bytesFromHost{0};

// Counts the display's bands (it polls one key a band) and ends the run
// after the measured span.
class MeasuringFrontend : public machine::Frontend {
public:
    explicit MeasuringFrontend(host::terminal::TerminalFrontend& inner) : inner_(inner) {}

    std::int64_t nowNs() override { return inner_.nowNs(); }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override {
        inner_.sleepUntil(machine, deadlineNs);
        check();
    }
    void keyPoll(machine::Machine& machine, bool idle) override {
        if (machine::currentScreen(machine).kind == machine::ScreenKind::Graphics) {
            if (bands == 0) {
                startNs = nowNs();
                startCpu = threadCpuSeconds();
                startFrames = inner_.framesWritten();
                startBytes = bytesFromHost.load();
            }
            ++bands;
        }
        inner_.keyPoll(machine, idle);
        check();
    }
    void mousePoll(machine::Machine& machine) override { inner_.mousePoll(machine); }
    void bell(machine::Machine& machine) override { inner_.bell(machine); }
    std::int64_t timelineCatchUpNs() const override { return inner_.timelineCatchUpNs(); }

    static constexpr std::int64_t spanNs = 10'000'000'000LL;
    static constexpr std::int64_t giveUpNs = 20'000'000'000LL;
    long long bands = 0;
    std::int64_t startNs = 0;
    double startCpu = 0;
    std::int64_t startFrames = 0;
    long long startBytes = 0;
    double cpuSeconds = 0;
    double spanSeconds = 0;
    std::int64_t frames = 0;
    long long bytes = 0;
    long long measuredBands = 0;

private:
    void check() {
        const std::int64_t now = nowNs();
        if (bands > 0 && now - startNs >= spanNs) {
            cpuSeconds = threadCpuSeconds() - startCpu;
            spanSeconds = static_cast<double>(now - startNs) / 1e9;
            frames = inner_.framesWritten() - startFrames;
            bytes = bytesFromHost.load() - startBytes;
            measuredBands = bands;
            throw machine::PowerOff{0, {}};
        }
        if (bands == 0 && now >= giveUpNs) throw machine::PowerOff{0, {}};
    }

    host::terminal::TerminalFrontend& inner_;
};

}  // namespace

int main() {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        std::printf("terminal rolling CPU: no pseudo-terminal; not measured\n");
        return 0;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("scriptroller-roll-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "SETUP.DAT") << (std::getenv("ROLL_SETUP") ? std::getenv("ROLL_SETUP") : " 2             10            50 \r\n");
    std::filesystem::current_path(dir);

    std::atomic<bool> done{false};
    std::thread terminal([&] {
        // Types a script a few keys at a time (the keyboard buffer holds 15),
        // starts the display from the first line, and reads all the host writes.
        std::string script;
        for (int line = 1; line <= 30; ++line) {
            script += "LINE " + std::to_string(line) + " OF THE ROLLING SCRIPT\r";
        }
        script += "\x1bOR";  // F3
        std::size_t typed = 0;
        const auto start = std::chrono::steady_clock::now();
        char buffer[65536];
        while (!done) {
            pollfd output{master, POLLIN, 0};
            if (::poll(&output, 1, 10) > 0) {
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) bytesFromHost += n;
            }
            if (typed < script.size() && std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500)) {
                const std::size_t chunk = script.compare(typed, 3, "\x1bOR") == 0 ? 3 : 1;
                if (::write(master, script.data() + typed, chunk) > 0) typed += chunk;
                std::this_thread::sleep_for(std::chrono::milliseconds(chunk == 3 ? 0 : 3));
            }
        }
    });

    long long bands = 0;
    double cpuSeconds = 0;
    double span = 0;
    std::int64_t frames = 0;
    long long bytes = 0;
    {
        // As the command line gives them, so that the font is found.
        host::HostOptions options = std::get<host::HostOptions>(host::parseHostOptions({"--terminal"}));
        options.machine.workingDirectory = dir;
        host::terminal::TerminalSession session(slave, slave);
        host::terminal::TerminalFrontend inner(session, options);
        MeasuringFrontend frontend(inner);
        std::ostringstream diagnostics;
        host::runProgramOn(frontend, options, diagnostics);
        session.restore();
        bands = frontend.measuredBands;
        cpuSeconds = frontend.cpuSeconds;
        span = frontend.spanSeconds;
        frames = frontend.frames;
        bytes = frontend.bytes;
    }
    done = true;
    terminal.join();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    if (bands == 0) {
        std::printf("terminal rolling CPU: the display did not roll in this build (no bands); not measured\n");
        return 0;
    }
    std::printf("terminal rolling CPU: %.2f %% of one core (goal < 3 %%) over %.1f s, delay 50, draw size 2, 80 x 25\n",
                100.0 * cpuSeconds / span, span);
    std::printf("  %.1f bands/s, %.1f frames written/s, %.1f KB/s to the terminal\n",
                static_cast<double>(bands) / span, static_cast<double>(frames) / span,
                static_cast<double>(bytes) / span / 1024.0);
    return 0;
}
