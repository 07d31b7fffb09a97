#include "support/x_terminal.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/process_usage.h"
#include "support/tmux_session.h"
#include "support/x_photograph.h"
#include "support/test_kind.h"

namespace test {

namespace {

// A failed command and one that printed nothing both give an empty string.
std::string firstLine(const std::optional<std::string>& text) {
    return text ? text->substr(0, text->find('\n')) : std::string();
}

// The first child of pid, or with a name only the first of that name: kitty
// forks a helper of its own before the shell it runs.
std::string childOf(const std::string& pid, const std::string& name = {}) {
    for (const std::string& child : childrenOf(pid)) {
        if (name.empty()) return child;
        std::ifstream comm("/proc/" + child + "/comm");
        std::string command;
        std::getline(comm, command);
        if (command == name) return child;
    }
    return {};
}

}  // namespace

const char* emulatorName(Emulator emulator) {
    switch (emulator) {
    case Emulator::Xterm: return "xterm";
    case Emulator::Mlterm: return "mlterm";
    case Emulator::Kitty: return "kitty";
    }
    return "?";
}

XTerminal::XTerminal(const std::string& display, Emulator emulator, int columns, int rows,
                     const std::filesystem::path& directory, const std::string& command)
    : display_(display), directory_(directory), columns_(columns), rows_(rows) {
    requireVisibleKind("an X terminal");
    if (!haveProgram(emulatorName(emulator))) {
        why_ = std::string(emulatorName(emulator)) + " is not installed";
        return;
    }
    const std::string shell = command + "; echo $? > status.tmp && mv status.tmp status.txt";
    const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    std::vector<std::string> arguments;
    std::string windowClass;
    switch (emulator) {
    case Emulator::Xterm:
        // Debian's xterm as it comes, but for a font with every glyph the
        // program shows, drawn without blending so that colours stay exact.
        arguments = {"xterm", "-geometry", size + "+0+0", "-b", "0",  "-fa", "DejaVu Sans Mono:antialias=false",
                     "-fs",   "10",        "-e",          "sh", "-c", shell};
        windowClass = "XTerm";
        break;
    case Emulator::Mlterm:
        // No scroll bar; glyphs without blending, as for xterm.
        arguments = {"mlterm", "-g", size + "+0+0", "--sb=false", "-w", "14", "--aa=false", "-e", "sh", "-c", shell};
        windowClass = "mlterm";
        break;
    case Emulator::Kitty:
        arguments = {"kitty",
                     "-o",
                     "initial_window_width=" + std::to_string(columns) + "c",
                     "-o",
                     "initial_window_height=" + std::to_string(rows) + "c",
                     "-o",
                     "window_padding_width=0",
                     "-o",
                     "remember_window_size=no",
                     "sh",
                     "-c",
                     shell};
        windowClass = "kitty";
        break;
    }
    process_ =
        std::make_unique<ChildProcess>(arguments, directory,
                                       std::map<std::string, std::string>{{"DISPLAY", display}, {"LC_ALL", "C.UTF-8"}});
    window_ = firstLine(x("timeout 30 xdotool search --sync --onlyvisible --class '^" + windowClass + "$'"));
    if (window_.empty()) why_ = std::string(emulatorName(emulator)) + " did not open its window";
}

XTerminal::~XTerminal() {
    // As for tmux: the program ends by a signal it handles before its terminal goes.
    const std::string pid = programPid();
    // A recorded status means the command has already finished, so there is nothing left to
    // signal.
    if (!pid.empty() && exitStatus().empty()) {
        ::kill(std::stoi(pid), SIGTERM);
        // The emulator's process_ is destroyed only after this body, so the program still has its
        // terminal while it shuts down.
        eventually([&] { return processEnded(pid); }, 20.0);
    }
}

std::optional<std::string> XTerminal::x(const std::string& command) const { return runWithDisplay(display_, command); }

bool XTerminal::focus() const {
    // Without a window manager the focus may already stand where it is
    // asked to go, and then no focus event ever comes: ask, then look.
    return eventually(
        [&] {
            x("xdotool windowfocus " + window_ + " >/dev/null 2>&1");
            return firstLine(x("xdotool getwindowfocus 2>/dev/null")) == window_;
        },
        10.0);
}

// Several key names are separated by spaces, and they enter the command as they stand.
bool XTerminal::keys(const std::string& names) const {
    return x("timeout 20 xdotool key --delay 30 " + names + " >/dev/null 2>&1").has_value();
}

bool XTerminal::typeAtFullSpeed(const std::string& text) const {
    return x("timeout 20 xdotool type --delay 0 " + shellQuoted(text) + " >/dev/null 2>&1").has_value();
}

bool XTerminal::mouse(int row, int column, int button, bool down) const {
    const auto image = photograph();
    if (!image) return false;
    // The centre of the cell.
    const int x0 = (2 * column + 1) * image->width / (2 * columns_);
    const int y0 = (2 * row + 1) * image->height / (2 * rows_);
    return x("timeout 20 xdotool mousemove --window " + window_ + " " + std::to_string(x0) + " " + std::to_string(y0) +
             (down ? " mousedown " : " mouseup ") + std::to_string(button) + " >/dev/null 2>&1")
        .has_value();
}

std::optional<RgbImage> XTerminal::photograph() const { return photographWindow(display_, window_); }

std::string XTerminal::programPid() const {
    if (!process_) return {};
    const std::string shell = childOf(std::to_string(process_->pid()), "sh");
    return shell.empty() ? std::string() : childOf(shell);
}

// Stays empty until the command has ended and its status file is in place.
std::string XTerminal::exitStatus() const {
    std::ifstream in(directory_ / "status.txt");
    std::string status;
    std::getline(in, status);
    return status;
}

}  // namespace test
