/*
 * Runs the program in the terminal the process was started from. The session holds the terminal's
 * changed state and the frontend works through it, so the session is made first and outlives the
 * frontend. Messages gather in a string meanwhile and reach standard error once both are gone.
 */
#include "host/terminal/run_terminal.h"

#include <iostream>
#include <sstream>
#include <unistd.h>

#include "host/common/run_program.h"
#include "platform/termination_signals.h"
#include "host/terminal/terminal_frontend.h"
#include "host/terminal/terminal_session.h"

namespace host::terminal {

bool terminalAvailable() { return ::isatty(0) && ::isatty(1); }

int runTerminal(const HostOptions& options, const RunContext& context) {
    if (!terminalAvailable()) {
        std::cerr << "scriptroller: --terminal needs a terminal as standard input and output\n";
        return 2;
    }
    // In place before the session changes the terminal, so a termination signal from then on finds
    // these handlers.
    platform::installTerminationSignalHandlers();
    // Messages wait until the terminal is back to normal, or they would be
    // lost on the alternate screen.
    std::ostringstream diagnostics;
    int status = 0;
    {
        TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
        if (!session.active()) {
            std::cerr << "scriptroller: cannot set up the terminal\n";
            return 2;
        }
        TerminalFrontend frontend(session, options, context);
        status = runProgramOn(frontend, options, context, diagnostics);
        // Must come before restore(): it drains kept output and swallows late answers from the
        // terminal, which would otherwise reach the shell.
        frontend.finish();
        session.restore();
        if (!frontend.graphicsNotice().empty()) {
            diagnostics << "scriptroller: " << frontend.graphicsNotice()
                        << ", which cannot be so: the graphics screens were shown as braille dots\n";
        }
    }
    std::cerr << diagnostics.str() << std::flush;
    return status;
}

}  // namespace host::terminal
