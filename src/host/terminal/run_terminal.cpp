#include "host/terminal/run_terminal.h"

#include <iostream>
#include <unistd.h>

namespace host::terminal {

bool terminalAvailable() { return ::isatty(0) && ::isatty(1); }

int runTerminal(const HostOptions&) {
    std::cerr << "scriptroller: the terminal host is not built yet; use --headless\n";
    return 2;
}

}  // namespace host::terminal
