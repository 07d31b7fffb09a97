/*
 * Starts the binary in one of four hosts and hides their differences behind one set of calls. At
 * most one of tmux_, terminal_ and window_ is filled, and later calls choose their way by that or
 * by host_. The constructor leaves the reason for a failure in why_, so ok() has to be checked
 * before keys are sent: without tmux, for one, tmux_ stays null. Input goes out through send-keys
 * or xdotool; its effect is seen in keys.log, which keysTaken counts, and on the screen, which
 * shows() compares with a headless one.
 */
#include "support/visible_program.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "support/cell_colours.h"
#include "support/key_log.h"
#include "support/tmux_session.h"
#include "support/x_photograph.h"
#include "support/x_terminal.h"

namespace test {

namespace {

// Tape key names as tmux's send-keys and xdotool's key call them.
struct KeySpelling {
    const char* tape;
    const char* tmux;
    const char* xdotool;
};

constexpr KeySpelling spellings[] = {
    {"Esc", "Escape", "Escape"},
    {"Enter", "Enter", "Return"},
    {"Backspace", "BSpace", "BackSpace"},
    {"Tab", "Tab", "Tab"},
    {"Space", "Space", "space"},
    {"Up", "Up", "Up"},
    {"Down", "Down", "Down"},
    {"Left", "Left", "Left"},
    {"Right", "Right", "Right"},
    {"Home", "Home", "Home"},
    {"End", "End", "End"},
    {"PgUp", "PPage", "Prior"},
    {"PgDn", "NPage", "Next"},
    {"Ins", "IC", "Insert"},
    {"Del", "DC", "Delete"},
    {"Ctrl+Home", "C-Home", "ctrl+Home"},
    {"Ctrl+End", "C-End", "ctrl+End"},
};

// The table comes first, then Alt with exactly one character after it; any other name passes
// through unchanged.
std::string spelled(const std::string& name, bool forTmux) {
    for (const KeySpelling& key : spellings) {
        if (name == key.tape) return forTmux ? key.tmux : key.xdotool;
    }
    if (name.rfind("Alt+", 0) == 0 && name.size() == 5) {
        // Setting bit 0x20 turns an ASCII capital into its small letter: F (0x46) becomes f
        // (0x66), so Alt+F goes out as M-f or alt+f, without a Shift.
        const char letter = static_cast<char>(name[4] | 0x20);
        return (forTmux ? "M-" : "alt+") + std::string(1, letter);
    }
    return name;  // F1 to F12 and single characters are spelt alike
}

// Each option is quoted by itself and led by a blank, so the result can be appended straight to a
// command and is empty when there are no options.
std::string joined(const std::vector<std::string>& options) {
    std::string line;
    for (const std::string& option : options) line += " " + shellQuoted(option);
    return line;
}

}  // namespace

const char* visibleHostName(VisibleHost host) {
    switch (host) {
    case VisibleHost::Tmux: return "tmux";
    case VisibleHost::Xterm: return "xterm";
    case VisibleHost::Mlterm: return "mlterm";
    case VisibleHost::Window: return "window";
    }
    return "?";
}

VisibleProgram::VisibleProgram(VisibleHost host, const std::string& binary, const std::filesystem::path& directory,
                               const std::vector<std::string>& options, const std::string& display)
    : host_(host), directory_(directory), display_(display) {
    // A log left by an earlier run would be counted by keysTaken.
    std::filesystem::remove(directory / "keys.log");
    const std::string terminalCommand =
        "SCRIPTROLLER_KEYLOG=keys.log " + shellQuoted(binary) + " --terminal" + joined(options);
    if (host == VisibleHost::Tmux) {
        if (!tmuxInstalled()) {
            why_ = "tmux is not installed";
            return;
        }
        tmux_ = std::make_unique<TmuxSession>(directory, 80, 25, terminalCommand);
    } else if (host == VisibleHost::Window) {
        std::vector<std::string> arguments{binary, "--window"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // SDL is told to open its window on the given X display and to use its dummy audio driver,
        // so no sound device is needed.
        window_ = std::make_unique<ChildProcess>(
            arguments, directory,
            std::map<std::string, std::string>{{"DISPLAY", display},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"SDL_AUDIODRIVER", "dummy"},
                                               {"SCRIPTROLLER_KEYLOG", (directory / "keys.log").string()}});
        // With --sync xdotool waits until a window matches, and timeout ends that wait after 20
        // seconds. The anchored pattern accepts this exact title only.
        const auto found =
            runWithDisplay(display, "timeout 20 xdotool search --sync --onlyvisible --name '^scriptroller$'");
        // The search may print several ids, one to a line; the first is taken.
        windowId_ = found ? found->substr(0, found->find('\n')) : std::string();
        if (windowId_.empty()) {
            why_ = "the window did not appear";
            return;
        }
        // The focus is requested anew at each try, as X refuses it to a window that is not
        // viewable yet. It matters because keys() and text() name no window, so xdotool's events
        // go to whichever has the focus.
        const bool focused = eventually([&] {
            runWithDisplay(display, "xdotool windowfocus " + windowId_ + " >/dev/null 2>&1");
            const auto focus = runWithDisplay(display, "xdotool getwindowfocus 2>/dev/null");
            return focus && focus->substr(0, focus->find('\n')) == windowId_;
        });
        if (!focused) why_ = "the window did not take the focus";
    } else {
        const Emulator emulator = host == VisibleHost::Xterm ? Emulator::Xterm : Emulator::Mlterm;
        terminal_ = std::make_unique<XTerminal>(display, emulator, 80, 25, directory, terminalCommand);
        if (!terminal_->ok()) {
            why_ = terminal_->why();
            return;
        }
        if (!terminal_->focus()) why_ = std::string(emulatorName(emulator)) + " did not take the focus";
    }
    if (!ok()) return;
    // Up once the start-up screen stands.
    const auto editor = headlessScreen("");
    // A headless screen that could not be had fails the start as well, since there is nothing to
    // compare with.
    if (!editor || !eventually([&] { return shows(*editor); }, 30.0)) why_ = "the editor did not come up";
}

// Defined here, where TmuxSession and XTerminal are complete: the header only declares them, and
// unique_ptr needs the whole type to delete its object.
VisibleProgram::~VisibleProgram() = default;

// All names go out in one command. Under tmux the answer is always true, because TmuxSession::keys
// reports nothing back.
bool VisibleProgram::keys(const std::vector<std::string>& names) const {
    std::string line;
    for (const std::string& name : names) line += " " + spelled(name, host_ == VisibleHost::Tmux);
    if (host_ == VisibleHost::Tmux) {
        tmux_->keys(line);
        return true;
    }
    return runWithDisplay(display_, "timeout 20 xdotool key --delay 0" + line + " >/dev/null 2>&1").has_value();
}

bool VisibleProgram::text(const std::string& characters) const {
    if (host_ == VisibleHost::Tmux) {
        // With -l the characters are taken literally; otherwise the text Enter would press that
        // key instead of typing five letters.
        tmux_->keys("-l " + shellQuoted(characters));
        return true;
    }
    return runWithDisplay(display_, "timeout 20 xdotool type --delay 5 " + shellQuoted(characters) + " >/dev/null 2>&1")
        .has_value();
}

bool VisibleProgram::mouse(bool left, bool right) {
    bool sent = true;
    // Sends a button only when its state changes, so asking twice for the same state presses
    // nothing again. Buttons carry X's numbers, 1 for left and 3 for right; the SGR report calls
    // them 0 and 2 and ends in M for a press, m for a release.
    const auto change = [&](bool& held, bool want, int button) {
        if (held == want) return;
        held = want;
        if (host_ == VisibleHost::Tmux) {
            // An SGR mouse report, as a terminal sends it, over the middle of the pane.
            const std::string report = "\x1b[<" + std::to_string(button == 1 ? 0 : 2) + ";40;13" + (want ? "M" : "m");
            // send-keys -H takes each byte as a hexadecimal number, which lets the escape sequence
            // through without being read as key names: ESC [ < 0 is sent as 1b 5b 3c 30.
            std::string hex;
            for (const char c : report) {
                char byte[4];
                std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c));
                hex += byte;
            }
            tmux_->keys("-H" + hex);
            return;
        }
        sent =
            sent && runWithDisplay(display_, std::string("timeout 20 xdotool ") + (want ? "mousedown " : "mouseup ") +
                                                 std::to_string(button) + " >/dev/null 2>&1")
                        .has_value();
    };
    if (host_ != VisibleHost::Tmux) {
        // Over the middle of the program's window.
        const std::string window = terminal_ ? terminal_->windowId() : windowId_;
        // X gives a button press to the window under the pointer, so the pointer has to move there
        // before any button changes.
        runWithDisplay(display_, "xdotool mousemove --window " + window + " 100 100 >/dev/null 2>&1");
    }
    change(left_, left, 1);
    change(right_, right, 3);
    return sent;
}

std::size_t VisibleProgram::keysTaken() const { return loggedWords(directory_ / "keys.log").size(); }

std::string VisibleProgram::pid() const {
    if (tmux_) return tmux_->programPid();
    if (terminal_) return terminal_->programPid();
    return window_ ? std::to_string(window_->pid()) : std::string();
}

bool VisibleProgram::shows(const HeadlessScreen& screen) const {
    if (tmux_) {
        // Text alone: tmux's capture keeps every cell, trailing blanks included.
        return tmux_->capture() == screen.text;
    }
    const std::optional<RgbImage> picture = terminal_ ? terminal_->photograph() : photographWindow(display_, windowId_);
    // A photograph that failed counts as not showing the screen, so a caller that polls simply
    // tries again.
    if (!picture) return false;
    CellGrid grid = terminalGrid(*picture, 80, 25);
    if (window_) {
        // The 720 x 400 text picture stretched over the widest 4:3 area of the window.
        const int width = std::min(picture->width, picture->height * 4 / 3);
        // A 1000 x 600 window gives width min(1000, 800) = 800 and height 600, so the picture
        // starts at x = 100, y = 0 and a cell is 10 x 24 pixels.
        const int height = width * 3 / 4;
        grid.originX = (picture->width - width) / 2;
        grid.originY = (picture->height - height) / 2;
        grid.cellWidth = width / 80.0;
        grid.cellHeight = height / 25.0;
        grid.inset = 1;
    }
    return firstColourDifference(*picture, grid, 0, 0, screen).empty();
}

}  // namespace test
