#include "host/common/host_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <filesystem>

#include "host/common/install_layout.h"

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

// A hard disk (C: to Z:) must be a folder; a floppy drive's missing folder
// is a drive with no disk in it, which the program reports as not ready.
std::optional<std::string> hardDiskFault(const machine::dos::DriveMapping& mapping) {
    if (mapping.letter < 'C') return std::nullopt;
    std::error_code error;
    const auto status = std::filesystem::status(mapping.hostDirectory, error);
    if (status.type() == std::filesystem::file_type::not_found) return "no such folder";
    if (error) return error.message();
    if (status.type() != std::filesystem::file_type::directory) return "not a folder";
    return std::nullopt;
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

ParseResult parseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    std::error_code error;
    options.machine.workingDirectory = std::filesystem::current_path(error);
    options.machine.dataDirectories = dataFolders();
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
        if (argument == "-h" || argument == "--help") return HelpRequest{};
        if (argument == "--version") return VersionRequest{};
        if (argument.rfind("--", 0) != 0) break;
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
        } else if (argument == "--no-glide") {
            options.glide = false;
        } else if (argument == "--marker") {
            options.marker = true;
        } else if (argument == "--terminal-graphics") {
            const auto kind = value();
            if (!kind) return UsageError{"--terminal-graphics needs sixel, kitty or braille"};
            if (*kind == "sixel") {
                options.terminalGraphics = TerminalGraphicsChoice::Sixel;
            } else if (*kind == "kitty") {
                options.terminalGraphics = TerminalGraphicsChoice::Kitty;
            } else if (*kind == "braille") {
                options.terminalGraphics = TerminalGraphicsChoice::Braille;
            } else {
                return UsageError{"--terminal-graphics: unknown kind '" + *kind + "'"};
            }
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
        } else if (argument == "--voice") {
            const auto source = value();
            if (!source || source->empty()) return UsageError{"--voice needs mic or a WAV file"};
            options.voice = *source;
        } else if (argument == "--voice-model") {
            const auto path = value();
            if (!path) return UsageError{"--voice-model needs a folder"};
            options.voiceModel = *path;
        } else if (argument == "--voice-dict") {
            const auto path = value();
            if (!path) return UsageError{"--voice-dict needs a file"};
            options.voiceDictionary = *path;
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
            if (auto fault = hardDiskFault(*mapping)) return UsageError{"--drive " + *text + ": " + *fault};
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
