#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/host_options.h"
#include "host/headless/run_headless.h"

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
    const auto& options = std::get<host::HostOptions>(parsed);
    std::string tapeText;
    if (options.tapePath) {
        std::ifstream tape(*options.tapePath, std::ios::binary);
        if (!tape) {
            std::cerr << "scriptroller: cannot read tape '" << *options.tapePath << "'\n";
            return 2;
        }
        std::ostringstream text;
        text << tape.rdbuf();
        tapeText = text.str();
    }
    switch (options.host) {
    case host::HostChoice::Window:
    case host::HostChoice::Terminal:
        std::cerr << "scriptroller: this build has no visible host yet; use --headless\n";
        return 2;
    case host::HostChoice::Automatic:
    case host::HostChoice::Headless:
        break;
    }
    return host::headless::runHeadless(options, tapeText, std::cerr);
}
