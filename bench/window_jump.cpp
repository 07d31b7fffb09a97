// A paragraph jump in the window under a virtual X display (SDL's software
// renderer): the time from the key (Ctrl+Down, Ctrl+Up, typed with xdotool)
// to the present that shows the redrawn picture, while the display stands
// in a pause so that nothing but the jump changes the picture. While it
// rolls, a key waits for the band's poll on top of this (at most one band:
// the delay and the scroll's 19.2 ms on VGA). On a 1024 x 768 screen (a
// window of 720 x 540) and on a 1920 x 1080 one (1440 x 1080). Needs Xvfb
// and xdotool; says so when either is missing.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include "support/stats_file.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

void x(const std::string& display, const std::string& command) {
    if (!test::runWithDisplay(display, command + " >/dev/null 2>&1"))
        std::cerr << "bench: '" << command << "' failed\n";
}

std::string firstLine(const std::string& display, const std::string& command) {
    const auto out = test::runWithDisplay(display, command + " 2>/dev/null");
    return out ? out->substr(0, out->find('\n')) : std::string();
}

// Paragraphs of three short lines; the tape types them, rolls from the top
// and pauses. Keys of a tape are not timed by the window: only the jumps are.
std::string setUpTape() {
    std::string tape;
    for (int paragraph = 0; paragraph < 8; ++paragraph) {
        for (int line = 0; line < 3; ++line) {
            tape += "text Part " + std::to_string(paragraph) + " line " + std::to_string(line) + "\nkey Enter\n";
        }
        tape += "key Enter\n";
    }
    return tape + "key Ctrl+Home\nkey F3\nwait 1500\nkey Space\nwait 600000\nquit\n";
}

bool measure(const std::string& binary, const std::string& screen, int jumps) {
    const test::XvfbSession xvfb(screen);
    if (!xvfb.ok()) {
        std::cout << "window_jump: " << xvfb.why() << "; nothing measured\n";
        return false;
    }
    const std::string& display = xvfb.display();
    const fs::path directory = fs::temp_directory_path() / ("window_jump." + std::to_string(getpid()));
    fs::create_directories(directory);
    std::ofstream(directory / "SETUP.DAT") << " 2            10            50 \r\n";
    std::ofstream(directory / "jump.tape") << setUpTape();
    const fs::path statsPath = directory / "stats.txt";
    test::ChildProcess window({binary, "--window", "--tape", "jump.tape"}, directory,
                              {{"DISPLAY", display},
                               {"SDL_VIDEODRIVER", "x11"},
                               {"SDL_AUDIODRIVER", "dummy"},
                               {"SCRIPTROLLER_WINDOW_STATS", statsPath.string()}});
    const std::string id = firstLine(display, "timeout 20 xdotool search --sync --onlyvisible --name '^scriptroller$'");
    if (id.empty()) {
        std::cout << "window_jump: the window did not appear; nothing measured\n";
        fs::remove_all(directory);
        return false;
    }
    for (int attempt = 0; attempt < 20 && firstLine(display, "xdotool getwindowfocus") != id; ++attempt) {
        x(display, "xdotool windowfocus " + id);
        std::this_thread::sleep_for(100ms);
    }
    // The tape types, rolls a moment and pauses.
    std::this_thread::sleep_for(4s);
    // Forward and back between the first two paragraphs: each key changes the picture.
    for (int i = 0; i < jumps; ++i) {
        x(display, std::string("xdotool key ") + (i % 2 == 0 ? "ctrl+Down" : "ctrl+Up"));
        std::this_thread::sleep_for(300ms);
    }
    window.signal(SIGTERM);
    window.waitForExit(20);
    auto stats = test::readStatsFile(statsPath);
    fs::remove_all(directory);
    if (stats["key_frames"] <= 0) {
        std::cout << "window_jump (" << screen << "): no key changed the picture; nothing measured\n";
        return false;
    }
    const double presents = std::max(stats["presents"], 1.0);
    std::printf(
        "screen %s: key to the redrawn picture %.2f ms on average, %.2f ms at most over %.0f jumps "
        "(goal < 16.7 ms, a refresh, plus the present); a present takes %.2f ms on average\n",
        screen.c_str(), stats["key_to_frame_ms_total"] / stats["key_frames"], stats["key_to_frame_ms_max"],
        stats["key_frames"], stats["present_ms"] / presents);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) {
        std::cout << "window_jump: Xvfb or xdotool is missing; nothing measured\n";
        return 0;
    }
    const bool small = measure(binary, "1024x768x24", 40);
    const bool large = measure(binary, "1920x1080x24", 40);
    return small && large ? 0 : 1;
}
