// Frames in a real terminal while the display rolls at its fastest (delay
// 0, draw size 2, about 51 steps a second): the real binary in tmux (braille
// dots), in xterm as a VT340 (sixel images) and in kitty (kitty graphics)
// at 120 x 40, each run with its terminal stats. Prints the frames it wrote
// a second beside the display's steps a second, and how often a frame had
// to wait because the terminal had not taken the last one (and the most
// bytes kept for it), and the program's processor time.
// Arguments: the binary (default build/scriptroller) and, to print beside
// each figure, an older binary measured the same way (one without the
// newer counts shows "?" for them).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/process_usage.h"
#include "support/stats_file.h"
#include "support/tmux_session.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Chooses how measure starts the program and waits for its end: tmux has its own session class,
// while the other two are X clients that need a display.
enum class Terminal { Tmux, SixelXterm, Kitty };

// A value of -1 means not measured, as does a name absent from the stats. That keeps a true zero,
// such as no frames held back, apart from a count the binary does not write.
struct Figures {
    bool ok = false;
    double programPercent = -1;
    std::map<std::string, double> counts;
    double get(const std::string& name) const { return counts.count(name) ? counts.at(name) : -1.0; }
};

// Runs one binary once in one terminal and blocks until it exits or a wait runs out. The directory
// is named after this process, so successive calls share the name; it is removed at the end so
// that no pid or stats file from one run is read in the next.
Figures measure(const std::string& binary, Terminal terminal, const std::string& display) {
    const fs::path directory = fs::temp_directory_path() / ("terminal_frame_pace." + std::to_string(getpid()));
    fs::create_directories(directory);
    {
        std::ofstream(directory / "SETUP.DAT") << " 2             0            0 \r\n";
        // The enclosing block closes the tape, and so writes it out in full, before the program is
        // started on it.
        std::ofstream tape(directory / "roll.tape");
        for (int line = 1; line <= 200; ++line) {
            tape << "text Four score \ntext and seven \ntext years ago, " << line << "\nkey Enter\n";
        }
        // The tape ends the program by itself, which is what the waits for its exit further down
        // rely on.
        tape << "key F3\nwait 9000\nquit\n";
    }
    const fs::path stats = directory / "stats.txt";
    // The shell writes its own process number and then exec puts the program in its place under
    // the same number, so the pid file names the program itself and not a shell around it.
    const std::string command = "echo $$ > pid; SCRIPTROLLER_TERMINAL_STATS=" + stats.string() + " exec " + binary +
                                " --terminal --tape roll.tape";
    Figures figures;
    // Just one of these is set, and the wait for the exit goes by which. Both live until the
    // function returns, which keeps the terminal up during the sampling.
    std::unique_ptr<test::TmuxSession> tmux;
    std::unique_ptr<test::ChildProcess> emulator;
    if (terminal == Terminal::Tmux) {
        tmux = std::make_unique<test::TmuxSession>(directory, 120, 40, command);
    } else if (terminal == Terminal::Kitty) {
        // Without padding or a remembered size, kitty opens at the 120 by 40 cells asked for.
        emulator = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{"kitty", "-o", "window_padding_width=0", "-o", "remember_window_size=no", "-o",
                                     "initial_window_width=120c", "-o", "initial_window_height=40c", "-o",
                                     "font_size=10", "sh", "-c", command},
            directory, std::map<std::string, std::string>{{"DISPLAY", display}});
    } else {
        // The VT340 identity is what makes xterm accept sixel images. Both borders are zero and
        // the scroll bar is off, leaving only the cells.
        emulator = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{"xterm", "-ti", "vt340", "-geometry", "120x40+0+0", "-fa", "DejaVu Sans Mono",
                                     "-fs", "10", "-b", "0", "-bw", "0", "+sb", "-e", "sh", "-c", command},
            directory, std::map<std::string, std::string>{{"DISPLAY", display}});
    }
    // Typed (at once) and rolling: the program's processor time over a few seconds of it.
    std::string pid;
    // The file may not exist yet, or may exist but still be empty, because the shell creates it
    // before echo fills it. Either way pid stays empty and the poll goes on, for up to 20 s.
    test::eventually(
        [&] {
            std::ifstream(directory / "pid") >> pid;
            return !pid.empty();
        },
        20.0, 0.1);
    if (!pid.empty()) {
        std::this_thread::sleep_for(2s);
        const test::UsageRate usage = test::measureUsage(pid, 5.0);
        if (usage.ok) figures.programPercent = usage.corePercent;
    }
    if (tmux) {
        test::eventually([&] { return !tmux->exitStatus().empty(); }, 60.0, 0.1);
    } else {
        emulator->waitForExit(60);
    }
    // Read after the wait for the exit and before the directory is removed. A missing
    // graphics_seconds comes back as -1 and fails the test below just as 0 does, so a run that
    // never rolled is not ok.
    figures.counts = test::readStatsFile(stats);
    figures.ok = figures.get("graphics_seconds") > 0;
    fs::remove_all(directory);
    return figures;
}

// The unit divides the result by scaling the seconds: 614,400 bytes over 6 s with a unit of 1024
// is 614400 / 6144, printed as "100.0". A missing count or span gives "?", never a negative rate.
std::string rate(const Figures& f, const char* name, double unit = 1.0) {
    const double seconds = f.get("graphics_seconds") * unit;
    const double value = f.get(name);
    if (!f.ok || seconds <= 0 || value < 0) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value / seconds);
    return text;
}

std::string count(const Figures& f, const char* name) {
    const double value = f.get(name);
    if (!f.ok || value < 0) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// This figure is sampled from the process and not taken from the stats file, but it still shows
// "?" unless the display rolled.
std::string percent(const Figures& f) {
    if (!f.ok || f.programPercent < 0) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", f.programPercent);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Made absolute because measure starts the program in a temporary directory, where a relative
    // path would not lead to it.
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const std::string older = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
    std::unique_ptr<test::XvfbSession> xvfb;
    // One virtual screen serves all the X runs. It stays null without Xvfb, which still leaves the
    // tmux row to be measured; the rows below test the pointer before using it.
    if (test::haveProgram("Xvfb")) xvfb = std::make_unique<test::XvfbSession>("1920x1080x24");
    struct Row {
        const char* name;
        Terminal terminal;
    };
    for (const Row& row : {Row{"tmux 120 x 40, braille", Terminal::Tmux},
                           Row{"xterm as a VT340 120 x 40 of DejaVu Sans Mono 10, sixel", Terminal::SixelXterm},
                           Row{"kitty 120 x 40 of its font at 10 points, kitty graphics", Terminal::Kitty}}) {
        if (row.terminal == Terminal::Tmux && !test::tmuxInstalled()) continue;
        if (row.terminal == Terminal::SixelXterm && !(xvfb && xvfb->ok() && test::haveProgram("xterm"))) continue;
        if (row.terminal == Terminal::Kitty && !(xvfb && xvfb->ok() && test::haveProgram("kitty"))) continue;
        const std::string display = xvfb ? xvfb->display() : std::string();
        const Figures now = measure(binary, row.terminal, display);
        // Runs after the first binary has finished, so the two do not compete for the processor.
        const Figures old = older.empty() ? Figures{} : measure(older, row.terminal, display);
        // With an older binary the text becomes, for example, "51.0 (was 48.2)"; without one the
        // second value is dropped, so its "?" is not shown.
        const auto beside = [&](const std::string& a, const std::string& b) {
            return older.empty() ? a : a + " (was " + b + ")";
        };
        std::printf("terminal frame pace, %s, delay 0:\n", row.name);
        // Only the first binary decides whether the row is printed. An older one that did not roll
        // shows "?" beside the new figures.
        if (!now.ok) {
            std::printf("  the display did not roll; nothing measured\n");
            continue;
        }
        std::printf("  frames written %s a second, display steps %s a second (goal: every step, at most 60%s)\n",
                    beside(rate(now, "graphics_frames"), rate(old, "graphics_frames")).c_str(),
                    beside(rate(now, "graphics_steps"), rate(old, "graphics_steps")).c_str(),
                    row.terminal == Terminal::SixelXterm
                        ? "; sixel moves by whole cell rows, by the terminal's scrolling, so a frame goes at each "
                          "cell row the content moves"
                        : "");
        std::printf("  frames that waited for the terminal %s, most bytes kept for it %s (goal: none)\n",
                    beside(count(now, "frames_held_back"), count(old, "frames_held_back")).c_str(),
                    beside(count(now, "most_bytes_kept"), count(old, "most_bytes_kept")).c_str());
        std::printf("  to the terminal %s KB a second, the program %s %% of one core\n",
                    beside(rate(now, "graphics_bytes", 1024.0), rate(old, "graphics_bytes", 1024.0)).c_str(),
                    beside(percent(now), percent(old)).c_str());
    }
    return 0;
}
