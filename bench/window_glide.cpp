// The glide in the window under a virtual X display with SDL's software
// renderer: the rolling display at delay 120, draw size 2, on a screen of
// 1024 x 768 (a window of 720 x 540) and of 1920 x 1080 (1440 x 1080). It
// prints the presents per second while the display glides beside the
// monitor's rate, the spread of the picture's movement from frame to frame,
// the spread of the time between frames, and the processor time. Needs Xvfb;
// says so when it is missing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/process_usage.h"
#include "support/stats_file.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One line of the frames file. steps is a running count, so measure takes the difference between
// two frames. It reads shift the same way, as a distance in screen pixels.
struct Frame {
    double ms = 0;
    long long steps = 0;
    int stepRows = 0;
    int shift = 0;
    double pixelsPerRow = 0;
    bool gliding = false;
};

// Reads six fields a line and stops at the first that fails to parse, so a last line cut short is
// dropped. A file that can't be opened gives an empty list, which measure reports as a display
// that did not glide.
std::vector<Frame> readFrames(const fs::path& path) {
    std::vector<Frame> frames;
    std::ifstream in(path);
    long long ns = 0;
    Frame frame;
    int gliding = 0;
    while (in >> ns >> frame.steps >> frame.stepRows >> frame.shift >> frame.pixelsPerRow >> gliding) {
        frame.ms = static_cast<double>(ns) * 1e-6;
        frame.gliding = gliding != 0;
        frames.push_back(frame);
    }
    return frames;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(
        std::min<double>(share * static_cast<double>(values.size()), static_cast<double>(values.size() - 1)));
    return values[index];
}

void measure(const std::string& binary, const std::string& screen) {
    // Declared before the window's process and so destroyed after it: the display outlives its
    // client.
    const test::XvfbSession xvfb(screen);
    if (!xvfb.ok()) {
        std::cout << "window_glide: " << xvfb.why() << "; nothing measured\n";
        return;
    }
    // The process id keeps two benches running at once apart. Both screens of one run use the same
    // name, so the directory has to be gone before the next call.
    const fs::path directory = fs::temp_directory_path() / ("window_glide." + std::to_string(getpid()));
    fs::create_directories(directory);
    {
        std::ofstream(directory / "SETUP.DAT") << " 2             0           120 \r\n";
        std::ofstream tape(directory / "roll.tape");
        for (int line = 1; line <= 40; ++line) tape << "text The quick brown fox, line " << line << "\nkey Enter\n";
        // The tape ends the window itself, so no signal is sent. Its wait has to outlast the 3 s
        // sleep and the 10 s of measuring below.
        tape << "key F3\nwait 16000\nquit\n";
    }
    const fs::path stats = directory / "stats.txt";
    const fs::path frames = directory / "frames.txt";
    test::ChildProcess window({binary, "--window", "--tape", (directory / "roll.tape").string()}, directory,
                              {{"DISPLAY", xvfb.display()},
                               {"SDL_VIDEODRIVER", "x11"},
                               {"SDL_AUDIODRIVER", "dummy"},
                               {"SDL_RENDER_DRIVER", "software"},
                               {"SCRIPTROLLER_WINDOW_STATS", stats.string()},
                               {"SCRIPTROLLER_WINDOW_FRAMES", frames.string()}});
    // The processor time while it rolls, after the script has been typed.
    std::this_thread::sleep_for(3s);
    const test::UsageRate usage = test::measureUsage(std::to_string(window.pid()), 10.0);
    // Both files are read only after this wait, when the window has had its chance to finish
    // writing them.
    window.waitForExit(60);
    const auto counts = test::readStatsFile(stats);
    const std::vector<Frame> all = readFrames(frames);
    std::vector<Frame> gliding;
    for (const Frame& frame : all) {
        if (frame.gliding) gliding.push_back(frame);
    }
    fs::remove_all(directory);
    // Besides telling a failed run, this guarantees that front() and back() exist and that there
    // are intervals to divide by.
    if (gliding.size() < 10) {
        std::cout << "window_glide (" << screen << "): the display did not glide; nothing measured\n";
        return;
    }
    const double refresh = counts.count("refresh_hz") ? counts.at("refresh_hz") : 60.0;
    const double spanSeconds = (gliding.back().ms - gliding.front().ms) * 1e-3;
    // n frames bound n - 1 intervals: 701 frames over 10 s are 70 presents/s. The span runs from
    // the first gliding frame to the last, pauses included.
    const double presentsPerSecond = static_cast<double>(gliding.size() - 1) / spanSeconds;

    // The picture's movement from each frame to the next, in screen pixels:
    // the rows moved by the steps between them, less the change of the shift.
    std::vector<double> moves;
    std::vector<double> intervals;
    for (std::size_t i = 1; i < gliding.size(); ++i) {
        const Frame& a = gliding[i - 1];
        const Frame& b = gliding[i];
        if (b.ms - a.ms > 500) continue;  // a pause between them
        const double rows = static_cast<double>(b.steps - a.steps) * b.stepRows;
        // At 2.25 px per row, one step of 2 rows moves the picture 4.5 px; if the shift grows by 3
        // between the same two frames, 1.5 px of movement is left.
        moves.push_back(rows * b.pixelsPerRow - (b.shift - a.shift));
        intervals.push_back(b.ms - a.ms);
    }
    double mean = 0;
    for (const double move : moves) mean += move;
    mean /= static_cast<double>(moves.size());
    std::size_t within = 0;
    double largest = 0;
    for (const double move : moves) {
        // The small extra keeps a move exactly one pixel from the mean inside the limit despite
        // rounding in the mean.
        if (std::abs(move - mean) <= 1.0 + 1e-9) ++within;
        largest = std::max(largest, std::abs(move - mean));
    }
    const double withinShare = 100.0 * static_cast<double>(within) / static_cast<double>(moves.size());
    const double pixelsPerRow = gliding.back().pixelsPerRow;

    // The framebuffer has 480 rows here, so 1.125 px per row makes a picture 540 px high.
    std::printf("window_glide, screen %s, picture %.0f px high (%.3f px per framebuffer row):\n", screen.c_str(),
                pixelsPerRow * 480, pixelsPerRow);
    std::printf("  presents while gliding: %.1f/s at a refresh rate of %.1f Hz: %.1f %% (goal >= 90 %%)\n",
                presentsPerSecond, refresh, 100.0 * presentsPerSecond / refresh);
    std::printf(
        "  movement per frame: mean %.3f px; within 1 px of the mean in %.2f %% of %zu frames "
        "(goal 99 %%); largest distance from the mean %.2f px\n",
        mean, withinShare, moves.size(), largest);
    std::printf("  time between frames: median %.2f ms, 99th percentile %.2f ms, largest %.2f ms\n",
                percentile(intervals, 0.5), percentile(intervals, 0.99), percentile(intervals, 1.0));
    if (usage.ok) {
        std::printf("  processor: %.1f %% of one core over %.0f s of rolling (goal < 20 %%), %.0f wake-ups/s\n",
                    usage.corePercent, usage.seconds, usage.wakeUpsPerSecond);
    }
    // The count is tested first because at() throws for a name that is not there.
    if (counts.count("graphics_polls") && counts.at("graphics_seconds") > 0) {
        std::printf("  bands: %.1f/s, %.1f presents a band\n",
                    counts.at("graphics_polls") / counts.at("graphics_seconds"),
                    counts.at("graphics_presents") / std::max(counts.at("graphics_polls"), 1.0));
    }
}

}  // namespace

// A missing Xvfb is not a failure: the exit code stays 0, as it does when a screen could not be
// measured.
int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    if (!test::haveProgram("Xvfb")) {
        std::cout << "window_glide: Xvfb is missing; nothing measured\n";
        return 0;
    }
    for (const char* screen : {"1024x768x24", "1920x1080x24"}) measure(binary, screen);
    return 0;
}
