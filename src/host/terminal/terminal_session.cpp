#include "host/terminal/terminal_session.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "host/terminal/graphics_replies.h"
#include "platform/wake_pipe.h"

namespace host::terminal {

namespace {

// Alternate screen, keypad in normal mode, mouse button reports in SGR form,
// cursor hidden until the first frame places it. Meta and Alt send Esc
// before their key (DECSET 1036 and 1039) rather than setting its eighth
// bit, as xterm does by default, so Alt+letters arrive as the Esc-prefixed
// keys the decoder knows; the terminal's own settings are saved first
// (XTSAVE) to be put back on leaving.
constexpr std::string_view enterSequence =
    "\x1b[?1049h\x1b[?1l\x1b>\x1b[?2004h\x1b[?1000h\x1b[?1006h\x1b[?1036s\x1b[?1039s\x1b[?1036h\x1b[?1039h"
    "\x1b[?25l\x1b[0m\x1b[2J";
// Mouse reports off, Meta and Alt as they were (off, the default, where a
// terminal cannot restore saved settings), default cursor shape, plain
// colours, cursor shown, back to the normal screen.
constexpr std::string_view leaveSequence =
    "\x1b[?1006l\x1b[?1000l\x1b[?2004l\x1b[?1036l\x1b[?1039l\x1b[?1036r\x1b[?1039r\x1b[0 q\x1b[0m\x1b[?25h"
    "\x1b[?1049l";

// What the fatal-signal handlers need, in storage they may touch.
termios savedMode{};
int savedOutputFd = -1;
int savedInputFd = -1;
std::atomic<bool> modeChanged{false};
std::atomic<bool> resized{false};

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t fatalSignalCount = sizeof fatalSignals / sizeof fatalSignals[0];
// The handlers that were there before (the default, or a sanitizer's report),
// which still get the signal once the terminal is back.
struct sigaction previousActions[fatalSignalCount] {};

void restoreFromAnywhere() {
    // Only async-signal-safe calls: a fatal signal may come from anywhere.
    if (!modeChanged.exchange(false)) return;
    std::size_t done = 0;
    while (done < leaveSequence.size()) {
        const ssize_t n = ::write(savedOutputFd, leaveSequence.data() + done, leaveSequence.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    tcsetattr(savedInputFd, TCSAFLUSH, &savedMode);
}

extern "C" void onFatalSignal(int signalNumber) {
    restoreFromAnywhere();
    for (std::size_t i = 0; i < fatalSignalCount; ++i) {
        if (fatalSignals[i] == signalNumber) sigaction(signalNumber, &previousActions[i], nullptr);
    }
    // Delivered to the previous handler once this one returns; a fault
    // raises itself again when its instruction runs again.
    std::raise(signalNumber);
}

extern "C" void onResize(int) {
    resized.store(true);
    platform::wakeHost();
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
    termios mode{};
    if (!::isatty(inputFd) || !::isatty(outputFd) || tcgetattr(inputFd, &mode) != 0) return;
    savedMode = mode;
    savedInputFd = inputFd;
    savedOutputFd = outputFd;
    // Raw: every byte as typed, no echo, no signals from Ctrl+C or Ctrl+Z
    // (they are keys of the program), no flow control, no output processing.
    mode.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON));
    mode.c_oflag &= static_cast<tcflag_t>(~OPOST);
    mode.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
    mode.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    if (tcsetattr(inputFd, TCSAFLUSH, &mode) != 0) return;
    modeChanged.store(true);
    active_ = true;
    platform::wakeFd();  // before the resize handler may write to it

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onFatalSignal;
    action.sa_flags = 0;
    for (std::size_t i = 0; i < fatalSignalCount; ++i) sigaction(fatalSignals[i], &action, &previousActions[i]);
    action.sa_handler = onResize;
    action.sa_flags = 0;  // wake a waiting poll at once
    sigaction(SIGWINCH, &action, nullptr);

    write(enterSequence);
}

TerminalSession::~TerminalSession() { restore(); }

void TerminalSession::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(outputFd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {  // an output left non-blocking: wait until it takes more
            pollfd output{outputFd_, POLLOUT, 0};
            if (::poll(&output, 1, 1000) <= 0) return;
            continue;
        }
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::size_t TerminalSession::writeWithoutWaiting(std::string_view bytes) const {
    // Only for this write: the file's flags are shared with the shell.
    const int flags = ::fcntl(outputFd_, F_GETFL);
    if (flags < 0) return 0;
    if ((flags & O_NONBLOCK) == 0) ::fcntl(outputFd_, F_SETFL, flags | O_NONBLOCK);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(outputFd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if ((flags & O_NONBLOCK) == 0) ::fcntl(outputFd_, F_SETFL, flags);
    return done;
}

int TerminalSession::queuedOutput() const {
    int queued = 0;
    if (ioctl(outputFd_, TIOCOUTQ, &queued) != 0) return 0;
    return queued;
}

TerminalSize TerminalSession::size() const {
    winsize window{};
    if (ioctl(outputFd_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return {80, 25};
    // No terminal is wider or taller than this; a size beyond it is drawn as if it were this.
    return {std::min<int>(window.ws_col, largestTerminalCells), std::min<int>(window.ws_row, largestTerminalCells)};
}

TerminalSession::CellPixels TerminalSession::cellPixels() const {
    winsize window{};
    if (ioctl(outputFd_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return {};
    return {window.ws_xpixel / window.ws_col, window.ws_ypixel / window.ws_row};
}

bool TerminalSession::takeResize() { return resized.exchange(false); }

void TerminalSession::restore() {
    if (!active_) return;
    active_ = false;
    restoreFromAnywhere();
    for (std::size_t i = 0; i < fatalSignalCount; ++i) sigaction(fatalSignals[i], &previousActions[i], nullptr);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    sigaction(SIGWINCH, &action, nullptr);
}

}  // namespace host::terminal
