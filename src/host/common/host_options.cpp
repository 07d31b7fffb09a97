#include "host/common/host_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <filesystem>

namespace host {

namespace {

std::optional<long> parseInteger(const std::string& text) {
    long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::uint8_t> parseHexMode(const std::string& text) {
    unsigned value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, error] = std::from_chars(begin, end, value, 16);
    if (error != std::errc{} || ptr != end || text.empty() || value > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<ServeAddress> parseServeAddress(const std::string& text) {
    ServeAddress serve;
    std::string portText = text;
    if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        std::string address = text.substr(0, colon);
        portText = text.substr(colon + 1);
        const bool bracketed = address.size() > 2 && address.front() == '[' && address.back() == ']';
        if (bracketed) address = address.substr(1, address.size() - 2);
        unsigned char bytes[16];
        const bool v4 = !bracketed && inet_pton(AF_INET, address.c_str(), bytes) == 1;
        const bool v6 = bracketed && inet_pton(AF_INET6, address.c_str(), bytes) == 1;
        if (!v4 && !v6) return std::nullopt;
        serve.address = address;
    }
    const auto port = parseInteger(portText);
    if (!port || *port < 0 || *port > 65535) return std::nullopt;
    serve.port = static_cast<std::uint16_t>(*port);
    return serve;
}

std::string usageLine() {
    return "usage: scriptroller [--headless] [--tape FILE] [--window|--terminal] [--adapter vga|ega|cga|hercules|mda]"
           " [--refuse-mode HEX] [--mouse N] [--memory-rows N] [--drive L=PATH] [--fullscreen] [--mirror] [--flip]"
           " [--serve [ADDR:]PORT] [--serve-token-file FILE] [--serve-max-clients N] [--] [COMMAND TAIL]";
}

std::string helpText() {
    return usageLine() + "\n\n"
           "Host options:\n"
           "  --headless          no window and no terminal; time is virtual\n"
           "  --tape FILE         read input events from FILE (implies --headless unless a host is chosen)\n"
           "  --window            show the program in a window\n"
           "  --terminal          show the program in this terminal\n"
           "  --adapter KIND      the display adapter fitted: vga, ega, cga, hercules or mda (default vga)\n"
           "  --refuse-mode HEX   the video BIOS also refuses this mode (12, 10, 06); repeatable\n"
           "  --mouse N           buttons the mouse driver reports; 0 for no mouse driver (default 2)\n"
           "  --memory-rows N     the largest line buffer the machine grants (default unlimited)\n"
           "  --drive L=PATH      map drive letter L to the host directory PATH; repeatable\n"
           "  --fullscreen        start the window full screen (Alt+Enter toggles)\n"
           "  --mirror            show the rolling display mirrored left to right\n"
           "  --flip              show the rolling display upside down\n"
           "  --serve [ADDR:]PORT serve the reading screen (/view), the remote (/remote) and the HTTP API\n"
           "                      at ADDR (default 127.0.0.1; 0.0.0.0 for every network) and PORT (0: any\n"
           "                      free port), beside any host; --headless --serve without a tape runs\n"
           "                      on the real clock with no screen of its own\n"
           "  --serve-token-file FILE  keep the pairing token in FILE (its first line; made, mode 0600,\n"
           "                      when missing) instead of a new one at each start\n"
           "  --serve-max-clients N  reading screens and remotes connected at once (default 64)\n"
           "  --help              show this help\n"
           "\n"
           "Words after the options (or after --) are the command tail: E, V, C or H force the EGA, VGA,\n"
           "CGA or Hercules display.\n"
           "\n"
           "Tape events (--tape FILE, one a line, applied when the program waits for a key):\n"
           "  key NAME [NAME ...]  put keys into the 15-key buffer (a character, Space, Esc, Enter,\n"
           "                       Backspace, Tab, F1-F12, Up, Down, Left, Right, Home, End, PgUp,\n"
           "                       PgDn, Ins, Del, Ctrl+Home, Ctrl+End, Alt+A-Alt+Z)\n"
           "  text REST OF LINE    type the characters of the rest of the line\n"
           "  mouse left|right|both|none  the mouse buttons from now on\n"
           "  wait MS              let the program run for MS milliseconds\n"
           "  screen FILE          write the visible text page as UTF-8, 25 lines of 80\n"
           "  attrs FILE           write its attribute bytes as hex\n"
           "  cursor FILE          write ROW COL visible|hidden START STOP\n"
           "  picture FILE         write the graphics screen as a binary PBM\n"
           "  mode FILE            write the video mode (03, 07, 06, 10, 11, 12 or hgc)\n"
           "  state FILE           write the program's state as one JSON object: the fields of\n"
           "                       /api/state and clockMs, the machine's milliseconds since start\n"
           "  quit                 end the run\n";
}

ParseResult parseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    std::error_code error;
    options.machine.workingDirectory = std::filesystem::current_path(error);
    // The installed data folder, then the source tree's, so that a program
    // run from its build directory finds its font too.
    options.machine.dataDirectories = {SCRIPTROLLER_DATA_DIR, SCRIPTROLLER_SOURCE_DATA_DIR};
    bool chosenHost = false;
    std::vector<std::string> tail;
    std::size_t i = 0;
    // The value that follows an option, if there is one.
    auto value = [&]() -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) return std::nullopt;
        return arguments[++i];
    };
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (argument.rfind("--", 0) != 0) break;
        if (argument == "--help") return HelpRequest{};
        if (argument == "--headless") {
            options.host = HostChoice::Headless;
            chosenHost = true;
        } else if (argument == "--window") {
            options.host = HostChoice::Window;
            chosenHost = true;
        } else if (argument == "--terminal") {
            options.host = HostChoice::Terminal;
            chosenHost = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--mirror") {
            options.mirror = true;
        } else if (argument == "--flip") {
            options.flip = true;
        } else if (argument == "--serve") {
            const auto text = value();
            if (!text) return UsageError{"--serve needs [ADDR:]PORT"};
            options.serve = parseServeAddress(*text);
            if (!options.serve) return UsageError{"--serve: bad address '" + *text + "' (want [ADDR:]PORT, ADDR numeric)"};
        } else if (argument == "--serve-token-file") {
            const auto path = value();
            if (!path) return UsageError{"--serve-token-file needs a file"};
            options.serveTokenFile = *path;
        } else if (argument == "--serve-max-clients") {
            const auto text = value();
            if (!text) return UsageError{"--serve-max-clients needs a value"};
            const auto count = parseInteger(*text);
            if (!count || *count < 1 || *count > 10'000) return UsageError{"--serve-max-clients: bad value '" + *text + "'"};
            options.serveMaxClients = static_cast<int>(*count);
        } else if (argument == "--tape") {
            const auto path = value();
            if (!path) return UsageError{"--tape needs a file"};
            options.tapePath = *path;
        } else if (argument == "--adapter") {
            const auto name = value();
            if (!name) return UsageError{"--adapter needs a value"};
            const auto adapter = machine::parseAdapter(*name);
            if (!adapter) return UsageError{"--adapter: unknown adapter '" + *name + "'"};
            options.machine.adapter = *adapter;
        } else if (argument == "--refuse-mode") {
            const auto text = value();
            if (!text) return UsageError{"--refuse-mode needs a value"};
            const auto mode = parseHexMode(*text);
            if (!mode) return UsageError{"--refuse-mode: bad mode '" + *text + "'"};
            options.machine.refusedModes.push_back(*mode);
        } else if (argument == "--mouse") {
            const auto text = value();
            if (!text) return UsageError{"--mouse needs a value"};
            const auto count = parseInteger(*text);
            if (!count || *count < -32768 || *count > 32767) return UsageError{"--mouse: bad value '" + *text + "'"};
            options.machine.mouseButtons = static_cast<std::int16_t>(*count);
        } else if (argument == "--memory-rows") {
            const auto text = value();
            if (!text) return UsageError{"--memory-rows needs a value"};
            const auto rows = parseInteger(*text);
            if (!rows || *rows < 0 || *rows > 1'000'000) return UsageError{"--memory-rows: bad value '" + *text + "'"};
            options.machine.memoryRows = static_cast<int>(*rows);
        } else if (argument == "--drive") {
            const auto text = value();
            if (!text) return UsageError{"--drive needs L=PATH"};
            const auto mapping = machine::dos::parseDriveMapping(*text);
            if (!mapping) return UsageError{"--drive: bad mapping '" + *text + "'"};
            options.machine.drives.push_back(*mapping);
        } else {
            return UsageError{"unknown option '" + argument + "'"};
        }
    }
    for (; i < arguments.size(); ++i) tail.push_back(arguments[i]);
    for (std::size_t k = 0; k < tail.size(); ++k) {
        if (k) options.commandTail += ' ';
        options.commandTail += tail[k];
    }
    if (options.tapePath && !chosenHost) options.host = HostChoice::Headless;
    if ((options.serveTokenFile || options.serveMaxClients != 64) && !options.serve) {
        return UsageError{"--serve-token-file and --serve-max-clients need --serve"};
    }
    return options;
}

}  // namespace host
