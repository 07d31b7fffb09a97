#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/xvfb_session.h"

// A terminal emulator from Debian on a virtual X display, running a shell
// command in its window: typed at and clicked with xdotool, photographed
// with ImageMagick's import.
namespace test {

enum class Emulator { Xterm, Mlterm, Kitty };

const char* emulatorName(Emulator emulator);

class XTerminal {
public:
    // Runs command (a shell command line) in directory, in a window of
    // columns x rows cells; the shell writes the command's $? to
    // status.txt there. ok() says whether the window came up.
    XTerminal(const std::string& display, Emulator emulator, int columns, int rows,
              const std::filesystem::path& directory, const std::string& command);
    ~XTerminal();
    XTerminal(const XTerminal&) = delete;
    XTerminal& operator=(const XTerminal&) = delete;

    bool ok() const { return !window_.empty(); }
    const std::string& windowId() const { return window_; }
    const std::string& why() const { return why_; }
    // Gives the window the keyboard focus; false when it would not take it.
    bool focus() const;
    // xdotool key names, e.g. "alt+f F1"; to the focused window.
    bool keys(const std::string& names) const;
    // Printable text typed as fast as xdotool can.
    bool typeAtFullSpeed(const std::string& text) const;
    // Presses (or releases) a mouse button over a cell of the window (from 0).
    bool mouse(int row, int column, int button, bool down) const;
    std::optional<RgbImage> photograph() const;
    // The command's process: the child of the emulator's shell ("" when none).
    std::string programPid() const;
    // The command's $? once it has ended, else "".
    std::string exitStatus() const;

private:
    std::optional<std::string> x(const std::string& command) const;

    std::string display_;
    std::filesystem::path directory_;
    int columns_;
    int rows_;
    std::unique_ptr<ChildProcess> process_;
    std::string window_;
    std::string why_;
};

}  // namespace test
