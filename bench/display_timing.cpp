// Runs the display engine on the real clock, VGA, draw size 2, with the
// picture going nowhere, and compares the measured band period with the
// model's: the delay's scan lines plus the bus time of the scroll; then the
// bands a second of the visible hosts, the terminal host on a
// pseudo-terminal and the real binary in a window under Xvfb. All of it
// again while other processes keep every core busy many times over.

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "program/program.h"
#include "app/start_up.h"
#include "display/run_display.h"
#include "platform/real_time_clock.h"
#include "machine/frontend.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "support/stats_file.h"
#include "support/xvfb_session.h"
#include "terminal_on_pty.h"

namespace {

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Real time, no input but an Esc after the bands to measure; one keyboard
// poll per band, so its timestamps give the band periods.
class RealTimeFrontend : public machine::Frontend {
public:
    explicit RealTimeFrontend(int bands) : bands_(bands), startNs_(monotonicNs()) {}

    std::int64_t nowNs() override { return monotonicNs() - startNs_; }
    void sleepUntil(machine::Machine&, std::int64_t deadlineNs) override {
        const std::int64_t absolute = startNs_ + deadlineNs;
        const timespec until{static_cast<time_t>(absolute / 1'000'000'000LL),
                             static_cast<long>(absolute % 1'000'000'000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
    }
    void keyPoll(machine::Machine& machine, bool) override {
        if (!counting) return;
        pollsNs.push_back(nowNs());
        if (static_cast<int>(pollsNs.size()) == bands_ + 1) machine.pushKey(0x011B);  // Esc
    }
    void mousePoll(machine::Machine&) override {}
    void bell(machine::Machine&) override {}
    std::int64_t timelineCatchUpNs() const override { return platform::timelineCatchUpNs; }  // as the visible hosts

    bool counting = false;
    std::vector<std::int64_t> pollsNs;

private:
    int bands_;
    std::int64_t startNs_;
};

struct Figures {
    double meanMs;
    double p99Ms;
    double maxMs;
    double cpuShare;
};

Figures run(int delay, int bands) {
    RealTimeFrontend frontend(bands);
    machine::MachineConfig config;
    config.adapter = machine::Adapter::Vga;
    config.mouseButtons = 0;
    config.workingDirectory = std::filesystem::temp_directory_path();
    config.dataDirectories = {SCRIPTROLLER_SOURCE_DATA_DIR, SCRIPTROLLER_DATA_DIR};
    machine::Machine machine(config, frontend);
    program::Program program(machine);
    app::startUp(program);
    program.settings = {2, 0, static_cast<double>(delay)};
    for (int row = program::LineBuffer::firstTextRow; row <= program.lines.lastTextRow(); ++row) {
        program.lines.setRowText(row, "The quick brown fox jumps over a");
    }
    program.editor.currentRow = program::LineBuffer::firstTextRow;

    frontend.counting = true;
    const double cpuBefore = cpuSeconds();
    const std::int64_t wallBefore = monotonicNs();
    display::RunDisplay(program);
    const double wall = (monotonicNs() - wallBefore) * 1e-9;
    const double cpu = cpuSeconds() - cpuBefore;

    std::vector<double> periods;
    for (std::size_t i = 1; i < frontend.pollsNs.size(); ++i) {
        periods.push_back((frontend.pollsNs[i] - frontend.pollsNs[i - 1]) * 1e-6);
    }
    double sum = 0;
    for (const double p : periods) sum += p;
    std::sort(periods.begin(), periods.end());
    const std::size_t index =
        std::min(periods.size() - 1,
                 static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(periods.size()))) - 1);
    return {sum / static_cast<double>(periods.size()), periods[index], periods.back(), cpu / wall};
}

// How late this host wakes from an absolute sleep, without the engine: the
// floor under every band's jitter.
void printWakeLatency() {
    std::vector<std::int64_t> lateNs;
    std::int64_t deadline = monotonicNs();
    for (int i = 0; i < 100; ++i) {
        deadline += 10'000'000;
        const timespec until{static_cast<time_t>(deadline / 1'000'000'000LL),
                             static_cast<long>(deadline % 1'000'000'000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
        lateNs.push_back(monotonicNs() - deadline);
    }
    std::sort(lateNs.begin(), lateNs.end());
    std::printf("host wake-up lateness over 100 sleeps: median %.3f ms, p99 %.3f ms, max %.3f ms\n", lateNs[50] * 1e-6,
                lateNs[98] * 1e-6, lateNs[99] * 1e-6);
}

// Processes that spin on every core (and beyond) until they are stopped.
class Load {
public:
    explicit Load(int processes) {
        for (int i = 0; i < processes; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~Load() {
        for (const pid_t pid : pids_) kill(pid, SIGKILL);
        for (const pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::vector<pid_t> pids_;
};

double modelPeriodMs(int delay) {
    const double lineRate = 31469.0;
    const double delayMs = delay == 0 ? 0.0 : 25.0 * (delay + 1) / lineRate * 1e3;
    const double copyMs = 38400 * 2 / 4e6 * 1e3;
    return delayMs + copyMs;
}

struct Row {
    int delay;
    int bands;
};

void printTable(const std::vector<Row>& rows, double scale) {
    printWakeLatency();
    std::printf("%6s %6s %10s %10s %10s %10s %9s %9s %8s\n", "delay", "bands", "model ms", "mean ms", "p99 ms",
                "max ms", "mean err", "p99-model", "cpu");
    for (const Row& row : rows) {
        const int bands = std::max(10, static_cast<int>(row.bands * scale));
        const Figures f = run(row.delay, bands);
        const double model = modelPeriodMs(row.delay);
        std::printf("%6d %6d %10.3f %10.3f %10.3f %10.3f %8.3f%% %7.3fms %7.2f%%\n", row.delay, bands, model, f.meanMs,
                    f.p99Ms, f.maxMs, (f.meanMs - model) / model * 100.0, f.p99Ms - model, f.cpuShare * 100.0);
    }
}

std::string setupFor(int delay) { return " 2             0             " + std::to_string(delay) + " \r\n"; }

// Bands a second of the real binary in a window under Xvfb, from the
// window's own counts; negative when it could not be measured.
double windowBandsPerSecond(const std::string& binary, const test::XvfbSession& xvfb, int delay, double seconds) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("scriptroller-speed-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "SETUP.DAT") << setupFor(delay);
    std::string tape;
    for (int line = 1; line <= 40; ++line)
        tape += "text LINE " + std::to_string(line) + " OF THE ROLLING SCRIPT\nkey Enter\n";
    tape += "key F3\nwait " + std::to_string(static_cast<int>(seconds * 1000)) + "\nquit\n";
    std::ofstream(dir / "roll.tape") << tape;
    double rate = -1;
    {
        test::ChildProcess window({binary, "--window", "--tape", "roll.tape"}, dir,
                                  {{"DISPLAY", xvfb.display()},
                                   {"SDL_VIDEODRIVER", "x11"},
                                   {"SDL_AUDIODRIVER", "dummy"},
                                   {"SCRIPTROLLER_WINDOW_STATS", (dir / "stats.txt").string()}});
        if (window.waitForExit(seconds + 30) == std::optional<int>(0)) {
            auto values = test::readStatsFile(dir / "stats.txt");
            // A band a poll; the time runs from the first poll to the last.
            if (values["graphics_seconds"] > 0) rate = (values["graphics_polls"] - 1) / values["graphics_seconds"];
        }
    }
    fs::remove_all(dir);
    return rate;
}

// The visible hosts: the terminal host in this process on a pseudo-terminal,
// and the real binary in a window, each rolling for a few seconds.
void printHosts(const std::string& binary, const test::XvfbSession& xvfb, double seconds) {
    std::printf("%6s %12s %22s %22s\n", "delay", "model b/s", "terminal b/s (err)", "window b/s (err)");
    for (const int delay : {0, 5}) {
        const double model = 1000.0 / modelPeriodMs(delay);
        const bench::PtyRolling terminal = bench::rollOnPty(setupFor(delay), 40, seconds);
        const double terminalRate = terminal.bands > 0 ? static_cast<double>(terminal.bands) / terminal.seconds : -1;
        const double windowRate = xvfb.ok() ? windowBandsPerSecond(binary, xvfb, delay, seconds) : -1;
        char cells[2][40];
        for (const auto& [index, rate] : {std::pair{0, terminalRate}, std::pair{1, windowRate}}) {
            if (rate < 0) std::snprintf(cells[index], sizeof cells[index], "not measured");
            else
                std::snprintf(cells[index], sizeof cells[index], "%.2f (%+.2f%%)", rate,
                              (rate - model) / model * 100.0);
        }
        std::printf("%6d %12.2f %22s %22s\n", delay, model, cells[0], cells[1]);
    }
}

}  // namespace

// Arguments: a scale for the number of bands (below 1 for a quick run), the
// number of spinning processes of the loaded run (0 leaves it out; the
// default is six for each processor, a machine far beyond busy), and the
// binary whose window is measured (default build/scriptroller).
int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    const int loadProcesses = argc > 2 ? std::atoi(argv[2]) : static_cast<int>(6 * std::max(processors, 1L));
    const std::string binary = std::filesystem::absolute(argc > 3 ? argv[3] : "build/scriptroller").string();
    const double hostSeconds = std::max(2.0, 8.0 * scale);
    const test::XvfbSession xvfb;
    std::printf("display band period, VGA, draw size 2, smoothing 0, real clock\n");
    std::printf("as the machine is:\n");
    printTable({{0, 400}, {5, 400}, {50, 200}, {200, 80}}, scale);
    printHosts(binary, xvfb, hostSeconds);
    if (loadProcesses > 0) {
        std::printf("with %d spinning processes on %ld processors:\n", loadProcesses, processors);
        const Load load(loadProcesses);
        printTable({{0, 400}, {5, 400}, {50, 200}}, scale);
        printHosts(binary, xvfb, hostSeconds);
    }
    return 0;
}
