// The program's busy work in the hosts a person uses: the time from the key
// that starts it to the screen that shows it done, for the real binary in
// the terminal under tmux and in the window under Xvfb, beside the same
// work in the headless host (this process, on the virtual clock, with no
// screen to wait for; a process of its own each time, as the visible hosts
// have). Goal: at most twice the headless time.
//
// Arguments: the binary (default build/scriptroller), the size in bytes of
// the imported files (default 1 MB), the seconds a visible run may take
// before it is given up (default 120), the hosts (default "tmux,window").
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "document_files.h"
#include "documents/readers/readers.h"
#include "import_texts.h"
#include "host/common/character_keys.h"
#include "host/headless/headless_frontend.h"
#include "host/common/host_options.h"
#include "host/common/key_names.h"
#include "host/common/run_program.h"
#include "host/common/screen_capture.h"
#include "machine/frontend.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"
#include "support/headless_screen.h"
#include "support/run_command.h"
#include "support/tmux_session.h"
#include "support/visible_program.h"
#include "support/xvfb_session.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a person does: tape key names at once, or text typed.
struct Step {
    std::vector<std::string> keys;
    std::string text;
    std::size_t words() const { return keys.empty() ? text.size() : keys.size(); }
};

struct Task {
    std::string name;
    std::vector<Step> before;  // brings the program to the start, untimed
    Step timed;                // starts the work
};

std::vector<Step> typeName(const std::string& name) {
    // The name field holds the folder and the first entry; seven at a time
    // so that a burst never overflows the 15-key buffer.
    std::vector<Step> steps{{{"F5"}, {}}};
    for (int i = 0; i < 3; ++i) steps.push_back({std::vector<std::string>(7, "Backspace"), {}});
    steps.push_back({{}, name});
    return steps;
}

// --- The headless reference -------------------------------------------------

// The headless host's clock and idle rule, with the steps applied at idle
// polls as a tape's lines are. After the timed step the work is done at the
// first idle poll that finds the picture as the previous one left it.
class HeadlessPerson : public host::headless::HeadlessFrontend {
public:
    explicit HeadlessPerson(std::vector<Step> steps) : HeadlessFrontend({}, "/", bells_), steps_(std::move(steps)) {}

    Clock::time_point started;
    Clock::time_point done;
    test::HeadlessScreen screen;

    void keyPoll(machine::Machine& machine, bool idle) override {
        HeadlessFrontend::keyPoll(machine, idle);
        if (!idle) return;
        if (next_ < steps_.size()) {
            const Step& step = steps_[next_++];
            for (const std::string& name : step.keys) machine.pushKey(*host::keyWordForName(name));
            for (const char c : step.text) machine.pushKey(host::keyWordForCharacter(static_cast<std::uint8_t>(c)));
            if (next_ == steps_.size()) started = Clock::now();
            seenGeneration_ = machine.memory().videoGeneration();
            return;
        }
        const std::uint64_t generation = machine.memory().videoGeneration();
        if (generation != seenGeneration_) {
            seenGeneration_ = generation;
            return;
        }
        done = Clock::now();
        screen = capture(machine);
        throw machine::PowerOff{0, {}};
    }

private:
    static test::HeadlessScreen capture(const machine::Machine& machine) {
        test::HeadlessScreen screen;
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                const machine::TextCell cell = machine::visibleCell(machine, row, column);
                screen.codes.push_back(cell.character);
                screen.attributes.push_back(cell.attribute);
            }
        }
        const machine::Machine::Cursor cursor = machine.cursor();
        if (cursor.visible) {
            screen.cursorRow = cursor.row;
            screen.cursorColumn = cursor.column;
        }
        screen.text = host::captureScreen(machine);
        return screen;
    }

    std::ostringstream bells_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::uint64_t seenGeneration_ = 0;
};

host::HostOptions programOptions(const fs::path& disk) {
    auto options = std::get<host::HostOptions>(host::parseHostOptions({"--headless", "--drive", "C=" + disk.string()}));
    options.machine.workingDirectory = disk / "LIST";
    return options;
}

// Seconds of headless work, and the screen it ends on.
std::pair<double, test::HeadlessScreen> headlessRun(const fs::path& disk, const Task& task) {
    std::vector<Step> steps = task.before;
    steps.push_back(task.timed);
    HeadlessPerson person(steps);
    std::ostringstream diagnostics;
    host::RunContext context;
    context.openDocuments = documents::linkedDocumentReaders;
    host::runProgramOn(person, programOptions(disk), context, diagnostics);
    return {std::chrono::duration<double>(person.done - person.started).count(), person.screen};
}

// --- The visible hosts ------------------------------------------------------

// Seconds from the timed key to the screen that shows the work done; a
// negative number when the host did not start or gave up.
double visibleRun(test::VisibleHost host, const std::string& binary, const fs::path& disk, const Task& task,
                  const test::HeadlessScreen& expected, const std::string& display, double limitSeconds,
                  std::string& why, double& lookSeconds) {
    test::VisibleProgram program(host, binary, disk / "LIST", {"--drive", "C=" + disk.string()}, display);
    if (!program.ok()) {
        why = program.why();
        return -1;
    }
    std::size_t words = program.keysTaken();
    for (const Step& step : task.before) {
        const bool sent = step.keys.empty() ? program.text(step.text) : program.keys(step.keys);
        words += step.words();
        if (!sent || !test::eventually([&] { return program.keysTaken() >= words; }, 30.0)) {
            why = "the keys before the work were not taken";
            return -1;
        }
        // Time for the program to read them, so the buffer never overflows.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto start = Clock::now();
    program.keys(task.timed.keys);
    if (!test::eventually([&] { return program.shows(expected); }, limitSeconds, 0.0005)) {
        why = "not done after " + std::to_string(static_cast<int>(limitSeconds)) + " s";
        return -1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // What one look at the screen costs, of the time just measured.
    const auto before = Clock::now();
    program.shows(expected);
    lookSeconds = std::chrono::duration<double>(Clock::now() - before).count();
    return seconds;
}

// --- The files --------------------------------------------------------------

void makeDisk(const fs::path& disk, std::size_t importBytes) {
    fs::create_directories(disk / "LIST");
    for (int i = 0; i < 2000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%04d.TXT", i);
        std::ofstream(disk / "LIST" / name) << "x";
    }
    for (int i = 0; i < 200; ++i) fs::create_directories(disk / "LIST" / ("D" + std::to_string(i)));
    std::ofstream(disk / "DROP.TXT", std::ios::binary) << bench::mostlyDropped(importBytes);
    std::ofstream(disk / "PROSE.TXT", std::ios::binary) << bench::prose(importBytes);
    // The same prose as Notepad's "Unicode" (UTF-16), and documents as LibreOffice writes them.
    std::ofstream(disk / "UTF16.TXT", std::ios::binary) << bench::utf16le(bench::prose(importBytes / 2));
    if (bench::haveOfficeTools()) {
        bench::makeOfficeDocument(disk / "WORK", bench::speechProse(300 * bench::wordsPerPage, true), "docx",
                                  disk / "TALK.DOCX");
        bench::makeOfficeDocument(disk / "WORK", bench::speechProse(100 * bench::wordsPerPage, true, 2), "pdf",
                                  disk / "TALK.PDF");
        fs::remove_all(disk / "WORK");
    }
    std::ofstream script(disk / "SCRIPT.SRL", std::ios::binary);
    for (int line = 1; line <= 5000; ++line) {
        std::string text = "Line " + std::to_string(line) + " of the long script";
        text.resize(32, ' ');
        script << text << "\r\n";
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

std::vector<Task> makeTasks(const std::string& size) {
    return {
        // No work at all: what the way the key goes in and the screen comes back costs.
        {"a typed letter (the harness alone)", {}, {{"a"}, {}}},
        {"picker of 2 200 entries (F5)", {}, {{"F5"}, {}}},
        {"5 000-line script load", typeName("C:\\SCRIPT.SRL"), {{"Enter"}, {}}},
        {size + " import, read whole", typeName("C:\\DROP.TXT"), {{"Enter"}, {}}},
        {size + " import of prose", typeName("C:\\PROSE.TXT"), {{"Enter"}, {}}},
        {size + " import of the same in UTF-16", typeName("C:\\UTF16.TXT"), {{"Enter"}, {}}},
        {"300-page .docx import", typeName("C:\\TALK~1.DOC"), {{"Enter"}, {}}},
        {"100-page PDF import", typeName("C:\\TALK.PDF"), {{"Enter"}, {}}},
    };
}

// The headless work in a process of its own, started afresh as the visible
// hosts' are: this program again, asked for one task.
double headlessInFreshProcess(const fs::path& disk, std::size_t task) {
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string out = test::runCommand(test::shellQuoted(self) + " --headless-task " + std::to_string(task) +
                                             " " + test::shellQuoted(disk.string()));
    return out.empty() ? -1 : std::atof(out.c_str());
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--headless-task") {
        const auto tasks = makeTasks("");
        std::printf("%.9f\n", headlessRun(argv[3], tasks.at(std::strtoul(argv[2], nullptr, 10))).first);
        return 0;
    }
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const std::size_t importBytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : (1u << 20);
    const double limit = argc > 3 ? std::atof(argv[3]) : 120.0;
    const std::string wanted = argc > 4 ? argv[4] : "tmux,window";
    const fs::path disk = fs::temp_directory_path() / ("scriptroller-busy-" + std::to_string(getpid()));
    fs::remove_all(disk);
    makeDisk(disk, importBytes);
    const std::string size = importBytes % (1u << 20) == 0 ? std::to_string(importBytes >> 20) + " MB"
                                                           : std::to_string(importBytes) + " bytes";

    const std::vector<Task> tasks = makeTasks(size);
    const test::XvfbSession xvfb;
    std::vector<test::VisibleHost> hosts;
    for (const auto host : {test::VisibleHost::Tmux, test::VisibleHost::Xterm, test::VisibleHost::Window}) {
        if (wanted.find(test::visibleHostName(host)) == std::string::npos) continue;
        if (host == test::VisibleHost::Tmux && !test::tmuxInstalled()) {
            std::printf("tmux is not installed: the terminal in tmux is not measured\n");
        } else if (host != test::VisibleHost::Tmux && !xvfb.ok()) {
            std::printf("no virtual display (%s): %s is not measured\n", xvfb.why().c_str(),
                        test::visibleHostName(host));
        } else {
            hosts.push_back(host);
        }
    }

    // Runs alternate between the hosts, so that a change in the machine's
    // load falls on all of them alike.
    constexpr int runs = 5;
    std::map<std::string, std::vector<double>> lookTimes;
    std::printf("busy work, from the key that starts it to the screen that shows it done (median of %d);\n", runs);
    std::printf("in brackets: over the headless time, then the same less the typed letter's time\n");
    std::printf("%-34s %10s", "task", "headless");
    for (const auto host : hosts) std::printf(" %26s", test::visibleHostName(host));
    std::printf("\n");
    std::vector<double> floors(hosts.size(), 0.0);
    for (const Task& task : tasks) {
        std::vector<double> headless;
        std::vector<std::vector<double>> times(hosts.size());
        std::vector<std::string> whys(hosts.size());
        test::HeadlessScreen expected = headlessRun(disk, task).second;
        for (int run = 0; run < runs; ++run) {
            headless.push_back(headlessInFreshProcess(disk, static_cast<std::size_t>(&task - tasks.data())));
            for (std::size_t h = 0; h < hosts.size(); ++h) {
                if (!whys[h].empty()) continue;
                double look = 0;
                const double seconds =
                    visibleRun(hosts[h], binary, disk, task, expected, xvfb.display(), limit, whys[h], look);
                if (seconds >= 0) times[h].push_back(seconds);
                lookTimes[test::visibleHostName(hosts[h])].push_back(look);
            }
        }
        const double reference = median(headless);
        const bool isFloor = &task == &tasks.front();
        std::printf("%-34s %8.1fms", task.name.c_str(), reference * 1e3);
        for (std::size_t h = 0; h < hosts.size(); ++h) {
            char cell[64];
            if (!whys[h].empty()) {
                std::snprintf(cell, sizeof cell, "%s", whys[h].c_str());
            } else {
                const double seconds = median(times[h]);
                if (isFloor) {
                    floors[h] = seconds;
                    std::snprintf(cell, sizeof cell, "%.1fms", seconds * 1e3);
                } else {
                    std::snprintf(cell, sizeof cell, "%.1fms (%.1fx, %.1fx)", seconds * 1e3, seconds / reference,
                                  std::max(seconds - floors[h], 0.0) / reference);
                }
            }
            std::printf(" %26s", cell);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    for (const auto& [host, times] : lookTimes) {
        std::printf("one look at the screen in %s takes %.1f ms (the measure's own resolution)\n", host.c_str(),
                    median(times) * 1e3);
    }
    std::printf("the typed letter's row is the way in and out alone: a key sent, the screen read back\n");
    fs::remove_all(disk);
    return 0;
}
