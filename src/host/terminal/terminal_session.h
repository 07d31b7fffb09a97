#pragma once

#include <cstddef>
#include <string_view>

namespace host::terminal {

struct TerminalSize {
    int columns;
    int rows;
};

// The terminal while the program owns it: raw input, the alternate screen,
// mouse button reports. Restores what it found on restore(), in its
// destructor, and from the handlers of fatal signals (a crash leaves the
// person a usable shell). One session at a time.
class TerminalSession {
public:
    TerminalSession(int inputFd, int outputFd);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // False when the input is not a terminal whose mode can be set.
    bool active() const { return active_; }
    int inputFd() const { return inputFd_; }

    // Writes all the bytes (one write call where the terminal takes them at
    // once); gives up quietly when the terminal has gone.
    void write(std::string_view bytes);
    // Writes as many of the bytes as the terminal takes now, without
    // waiting for it; how many.
    std::size_t writeWithoutWaiting(std::string_view bytes) const;
    // Bytes written that the terminal's line has not sent yet (TIOCOUTQ;
    // always 0 on a pseudo-terminal, whose writes wait instead once its
    // buffer is full).
    int queuedOutput() const;
    int outputFd() const { return outputFd_; }

    // Each side at most largestTerminalCells.
    TerminalSize size() const;
    // The size of a cell in pixels as the terminal's window reports it with
    // its size, as it reports it; 0 by 0 where it reports none (many do not).
    struct CellPixels {
        int width = 0;
        int height = 0;
    };
    CellPixels cellPixels() const;
    // True once after the terminal changed its size (SIGWINCH).
    bool takeResize();

    // Leaves the alternate screen and raw mode; safe to call more than once.
    void restore();

private:
    int inputFd_;
    int outputFd_;
    bool active_ = false;
};

}  // namespace host::terminal
