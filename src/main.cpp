#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/host_options.h"
#include "host/common/open_document_module.h"
#include "host/common/open_voice_module.h"
#include "host/common/open_window.h"
#include "host/common/run_context.h"
#include "host/headless/run_headless.h"
#include "host/headless/run_screenless.h"
#include "host/remote/remote_server.h"
#include "host/remote/serving_observer.h"
#include "host/remote/start_serving.h"
#include "host/terminal/run_terminal.h"
#include "platform/version.h"

namespace {

// The window, when it was asked for or when a display is named. A window
// that cannot come up ends a run that asked for it; otherwise the terminal
// stands in, when there is one.
int runWindowOrSay(const host::HostOptions& options, const host::RunContext& context, bool asked) {
    const host::sdl::WindowOutcome outcome = host::runInWindow(options, context);
    if (outcome.opened) return outcome.status;
    if (!asked && host::terminal::terminalAvailable()) {
        std::cerr << "scriptroller: " << outcome.whyNot << "; running in this terminal instead\n";
        return host::terminal::runTerminal(options, context);
    }
    std::cerr << "scriptroller: " << outcome.whyNot << '\n';
    return outcome.status;
}

// The whole tape, or nullopt with the reason in why. A folder opens but
// reads nothing: it must not play as an empty tape.
std::optional<std::string> readTape(const std::string& path, std::string& why) {
    // With an error code is_directory does not throw; if the check itself fails it answers false
    // and reading goes on.
    std::error_code error;
    std::ifstream tape(path, std::ios::binary);
    // errno is read straight after the failed open, before another call can change it.
    if (!tape) why = std::strerror(errno);
    else if (std::filesystem::is_directory(path, error)) why = "it is a folder";
    // An empty why stands for success so far, so the caller must pass it in empty.
    if (!why.empty()) return std::nullopt;
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of text, yet str() still gives an empty
    // string, so an empty tape counts as read.
    text << tape.rdbuf();
    if (tape.bad()) {
        why = "it cannot be read";
        return std::nullopt;
    }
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
    if (std::holds_alternative<host::VersionRequest>(parsed)) {
        std::cout << "scriptroller " << platform::versionText << '\n';
        return 0;
    }
    if (const auto* error = std::get_if<host::UsageError>(&parsed)) {
        std::cerr << "scriptroller: " << error->message << '\n' << host::usageText();
        return 2;
    }
    auto options = std::get<host::HostOptions>(parsed);
    options.files = host::hostFilesFromEnvironment();
    host::RunContext context;
    if (host::voiceBuilt()) context.openVoice = host::openVoiceModule;
    context.openDocuments = host::openDocumentModule;
    if (options.tapePath) {
        std::string why;
        context.tapeText = readTape(*options.tapePath, why);
        if (!context.tapeText) {
            std::cerr << "scriptroller: cannot read tape '" << *options.tapePath << "': " << why << '\n';
            return 2;
        }
    }
    // With --serve the server watches whichever host runs, and takes keys
    // from the network into its key queue.
    std::shared_ptr<host::remote::RemoteServer> server;
    std::optional<host::remote::ServingObserver> serving;
    if (options.serve) {
        // Before any host starts, so that the addresses stand on the normal screen.
        auto started = host::remote::startServing(options, std::cerr, isatty(STDERR_FILENO) == 1);
        if (const auto* error = std::get_if<std::string>(&started)) {
            std::cerr << "scriptroller: " << *error << '\n';
            return 2;
        }
        server = std::get<std::shared_ptr<host::remote::RemoteServer>>(std::move(started));
        serving.emplace(*server, host::remote::ViewOptions{options.glide, options.marker});
        context.observers.push_back(&*serving);
        context.inputSources.push_back(server.get());
    }
    switch (options.host) {
    case host::HostChoice::Window: return runWindowOrSay(options, context, true);
    case host::HostChoice::Terminal: return host::terminal::runTerminal(options, context);
    case host::HostChoice::Automatic:
        if (host::windowBuilt() && host::displayNamed()) return runWindowOrSay(options, context, false);
        if (host::terminal::terminalAvailable()) return host::terminal::runTerminal(options, context);
        std::cerr << "scriptroller: no display and no terminal to show the program in; use --headless --tape FILE,"
                     " or --headless --serve PORT for a reading screen in a browser\n";
        return 2;
    case host::HostChoice::Headless: break;
    }
    if (server && !context.tapeText) return host::headless::runScreenless(options, context, std::cerr);
    return host::headless::runHeadless(options, context, std::cerr);
}
