#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/headless_screen.h"
#include "support/xvfb_session.h"

// The real binary in a visible host, as a person has it: the terminal host
// in tmux or in a terminal emulator on a virtual X display, or the window
// on one. Keys are given by their tape names and reach the program the way
// a person's would; its screen is read back the way that host shows it.
namespace test {

enum class VisibleHost { Tmux, Xterm, Mlterm, Window };

const char* visibleHostName(VisibleHost host);

class TmuxSession;
class XTerminal;

class VisibleProgram {
public:
    // options: host options after --terminal or --window. The X hosts need
    // the display; the key log goes to keys.log in directory.
    VisibleProgram(VisibleHost host, const std::string& binary, const std::filesystem::path& directory,
                   const std::vector<std::string>& options, const std::string& display = {});
    ~VisibleProgram();
    VisibleProgram(const VisibleProgram&) = delete;
    VisibleProgram& operator=(const VisibleProgram&) = delete;

    // False (with why()) when the host could not start or the editor did not come up.
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

    // Tape key names (F5, Backspace, Alt+F, a, ...), sent at once.
    bool keys(const std::vector<std::string>& names) const;
    // Printable text, typed.
    bool text(const std::string& characters) const;
    // Holds the mouse buttons down, or lets them go, over the middle of the screen.
    bool mouse(bool left, bool right);
    // Key words the program has taken so far.
    std::size_t keysTaken() const;
    std::string pid() const;
    // Whether the host shows this screen now (text in tmux; colours elsewhere).
    bool shows(const HeadlessScreen& screen) const;

private:
    VisibleHost host_;
    std::filesystem::path directory_;
    std::string display_;
    std::unique_ptr<TmuxSession> tmux_;
    std::unique_ptr<XTerminal> terminal_;
    std::unique_ptr<ChildProcess> window_;
    std::string windowId_;
    std::string why_;
    bool left_ = false;
    bool right_ = false;
};

}  // namespace test
