// The window's start under a virtual X display, side by side with a general
// PC emulator (dosbox, when installed) in the same Xvfb: the time from exec to
// the first frame with anything on it, the threads and shared libraries at
// that frame, and the peak resident memory of the whole run. Needs Xvfb and
// Xlib; says so when missing. Usage: bench_window_start [BINARY [RUNS]]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one start of a program yields. A negative firstFrameMs means that no frame was seen;
// measure hands out no such run, so report can use each value as it is.
struct Run {
    double firstFrameMs = -1;
    int threadsAtFrame = 0;
    int threadsLater = 0;
    int libraries = 0;
    double peakMiB = 0;
};

// Reads the kernel's count from the process's status file; atoi skips the blanks after the 8
// characters of the label. The result is 0 when the file can't be read, as when the process is
// gone.
int threadCount(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    return 0;
}

// Shared objects mapped into the process, each counted once.
int libraryCount(int pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> names;
    std::string line;
    while (std::getline(maps, line)) {
        // Anonymous mappings have no path and are skipped. A library is usually mapped in several
        // pieces with the same path, which the set folds into one; ".so" may stand anywhere, so
        // names with a version after it count too.
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) names.insert(path);
    }
    return static_cast<int>(names.size());
}

// The first viewable top-level window that shows any pixel that is not black.
bool frameShown(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes{};
        // A window may close between the query and this call, which then fails and the window is
        // passed over. Only viewable windows go on, since XGetImage raises an error for an
        // unmapped one.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (attributes.width < 100 || attributes.height < 100) continue;
        XImage* image = XGetImage(display, children[i], 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) continue;
        // Looks at every second pixel both ways, a quarter of the picture: 97,200 of the 388,800
        // pixels in a 720 x 540 window. This keeps each poll short.
        for (int y = 0; y < image->height && !shown; y += 2) {
            for (int x = 0; x < image->width; x += 2) {
                // The mask keeps the three colour bytes, so a set padding or alpha byte does not
                // make black look lit.
                if (XGetPixel(image, x, y) & 0xFFFFFF) {
                    shown = true;
                    break;
                }
            }
        }
        // Freed on each pass, because measure polls this about every millisecond and each image is
        // a full copy of the window.
        XDestroyImage(image);
    }
    if (children) XFree(children);
    return shown;
}

// Xlib's default handler ends the program on a protocol error. Windows come and go while
// frameShown looks at them, so such errors are expected, and the failed call's return value is
// enough.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Starts the command in a child process, polls the display until a frame shows, then stops the
// child and collects its memory use. Gives nothing when the display can't be opened, the child
// ends early or 20 s pass without a frame.
std::optional<Run> measure(const std::vector<std::string>& command, const std::string& displayName,
                           const fs::path& directory, const fs::path& home) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return std::nullopt;
    // Taken after the connection to the display is open, so that is not counted; the fork and the
    // child's short setup are.
    const auto started = Clock::now();
    const int pid = fork();
    if (pid == 0) {
        // The child leaves with _exit on failure, so it does not flush output buffers copied from
        // the parent or run its exit handlers.
        if (chdir(directory.c_str()) != 0) _exit(127);
        setenv("DISPLAY", displayName.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // The pointers refer to the strings in command, which stay alive until exec replaces the
        // process. The list must end with a null pointer.
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    bool exited = false;
    while (Clock::now() - started < 20s) {
        if (frameShown(display)) {
            // The time is taken before /proc is read, so that reading adds nothing to it. It can
            // be late by one poll: the 1 ms sleep and the capture.
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            run.threadsAtFrame = threadCount(pid);
            run.libraries = libraryCount(pid);
            break;
        }
        // This also reaps the child, after which its pid may be reused. The early return for
        // exited below therefore skips the kill and wait4.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    if (run.firstFrameMs < 0) {
        std::cerr << "window_start: " << command.front() << (exited ? " ended" : " showed nothing for 20 s")
                  << " before a frame was seen\n";
        if (exited) {
            XCloseDisplay(display);
            return std::nullopt;
        }
    }
    // Threads started after the first frame show up in this second count. A child that showed
    // nothing for 20 s also comes through here, to be stopped and reaped before the empty result.
    std::this_thread::sleep_for(1s);
    run.threadsLater = threadCount(pid);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child alone. Linux gives ru_maxrss in KiB, so 40960 becomes
    // 40 MiB.
    if (wait4(pid, &status, 0, &usage) == pid) run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    XCloseDisplay(display);
    if (run.firstFrameMs < 0) return std::nullopt;
    return run;
}

// For an even count this is the upper of the two middle values: with 10 runs, the sixth smallest.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each figure gets its own median, so the numbers on one line may come from different runs. The
// early return also keeps min_element from being dereferenced on an empty list.
void report(const std::string& name, const std::vector<Run>& runs) {
    if (runs.empty()) {
        std::printf("%-14s no frame seen\n", name.c_str());
        return;
    }
    std::vector<double> frame;
    std::vector<double> peak;
    std::vector<double> threads;
    std::vector<double> later;
    std::vector<double> libraries;
    for (const Run& run : runs) {
        frame.push_back(run.firstFrameMs);
        peak.push_back(run.peakMiB);
        threads.push_back(run.threadsAtFrame);
        later.push_back(run.threadsLater);
        libraries.push_back(run.libraries);
    }
    std::printf(
        "%-14s first frame %6.1f ms median (%6.1f best) | peak RSS %5.1f MiB | threads %2.0f at the frame, "
        "%2.0f a second later | %3.0f shared libraries | %zu runs\n",
        name.c_str(), median(frame), *std::min_element(frame.begin(), frame.end()), median(peak), median(threads),
        median(later), median(libraries), runs.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Made absolute because the child changes directory before exec, where a relative path would
    // no longer lead to the binary.
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    // atoi gives 0 for text that is not a number, which becomes 1 run.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    if (!test::haveProgram("Xvfb")) {
        std::cout << "window_start: Xvfb is missing; nothing measured\n";
        return 0;
    }
    const test::XvfbSession xvfb;
    if (!xvfb.ok()) {
        std::cout << "window_start: " << xvfb.why() << "; nothing measured\n";
        return 0;
    }
    // Must be in place before the first measure, as the handler holds for the whole process.
    XSetErrorHandler(ignoreXErrors);
    const fs::path directory = fs::temp_directory_path() / ("window_start." + std::to_string(getpid()));
    fs::create_directories(directory / "home");

    struct Subject {
        std::string name;
        std::vector<std::string> command;
        std::vector<Run> runs;
    };
    std::vector<Subject> subjects{{"scriptroller", {binary, "--window"}, {}}};
    if (test::haveProgram("dosbox")) subjects.push_back({"dosbox", {"dosbox"}, {}});
    else std::cout << "(dosbox is not installed: the window is measured alone)\n";

    // One run of each first, not counted: the files are then in the page cache
    // and dosbox has written its configuration.
    for (Subject& subject : subjects) measure(subject.command, xvfb.display(), directory, directory / "home");
    // Taken in turns, so that both see the same load.
    for (int i = 0; i < runs; ++i) {
        for (Subject& subject : subjects) {
            // A run without a frame is dropped and not repeated, so the subjects may end with
            // different counts; report prints how many were used.
            if (auto run = measure(subject.command, xvfb.display(), directory, directory / "home")) {
                subject.runs.push_back(*run);
            }
        }
    }
    for (const Subject& subject : subjects) report(subject.name, subject.runs);
    // Both lists must hold runs, or the division would use the 0 that median gives for an empty
    // one. Medians of 300 ms and 200 ms print 1.50.
    if (subjects.size() == 2 && !subjects[0].runs.empty() && !subjects[1].runs.empty()) {
        std::vector<double> ours;
        std::vector<double> theirs;
        for (const Run& run : subjects[0].runs) ours.push_back(run.firstFrameMs);
        for (const Run& run : subjects[1].runs) theirs.push_back(run.firstFrameMs);
        std::printf("first frame: %.2f times the emulator's (goal at most 1.5); peak RSS goal under 40 MiB\n",
                    median(ours) / median(theirs));
    }
    fs::remove_all(directory);
    return 0;
}
