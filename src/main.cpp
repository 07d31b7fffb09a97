#include <unistd.h>

#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/host_options.h"
#include "host/headless/run_headless.h"
#include "host/remote/run_screenless.h"
#include "host/remote/start_serving.h"
#include "host/terminal/run_terminal.h"
#ifdef SCRIPTROLLER_HAVE_SDL
#include "host/sdl/run_window.h"
#endif

namespace {

bool windowBuilt() {
#ifdef SCRIPTROLLER_HAVE_SDL
    return true;
#else
    return false;
#endif
}

int runWindow(const host::HostOptions& options) {
#ifdef SCRIPTROLLER_HAVE_SDL
    return host::sdl::runWindow(options);
#else
    (void)options;
    std::cerr << "scriptroller: this build has no window (SDL2 was not found)\n";
    return 2;
#endif
}

bool displayReachable() {
#ifdef SCRIPTROLLER_HAVE_SDL
    return host::sdl::displayAvailable();
#else
    return false;
#endif
}

std::optional<std::string> readTape(const std::string& path) {
    std::ifstream tape(path, std::ios::binary);
    if (!tape) return std::nullopt;
    std::ostringstream text;
    text << tape.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const host::ParseResult parsed = host::parseHostOptions(arguments);
    if (std::holds_alternative<host::HelpRequest>(parsed)) {
        std::cout << host::helpText();
        return 0;
    }
    if (const auto* error = std::get_if<host::UsageError>(&parsed)) {
        std::cerr << "scriptroller: " << error->message << '\n' << host::usageLine() << '\n';
        return 2;
    }
    auto options = std::get<host::HostOptions>(parsed);
    if (options.tapePath) {
        options.tapeText = readTape(*options.tapePath);
        if (!options.tapeText) {
            std::cerr << "scriptroller: cannot read tape '" << *options.tapePath << "'\n";
            return 2;
        }
    }
    if (options.serve) {
        // Before any host starts, so that the addresses stand on the normal screen.
        auto started = host::remote::startServing(options, std::cerr, isatty(STDERR_FILENO) == 1);
        if (const auto* error = std::get_if<std::string>(&started)) {
            std::cerr << "scriptroller: " << *error << '\n';
            return 2;
        }
        options.server = std::get<std::shared_ptr<host::remote::RemoteServer>>(std::move(started));
    }
    switch (options.host) {
    case host::HostChoice::Window: return runWindow(options);
    case host::HostChoice::Terminal: return host::terminal::runTerminal(options);
    case host::HostChoice::Automatic:
        if (windowBuilt() && displayReachable()) return runWindow(options);
        if (host::terminal::terminalAvailable()) return host::terminal::runTerminal(options);
        std::cerr << "scriptroller: no display and no terminal to show the program in; use --headless --tape FILE,"
                     " or --headless --serve PORT for a reading screen in a browser\n";
        return 2;
    case host::HostChoice::Headless: break;
    }
    if (options.server && !options.tapeText) return host::remote::runScreenless(options, std::cerr);
    return host::headless::runHeadless(options, options.tapeText.value_or(""), std::cerr);
}
