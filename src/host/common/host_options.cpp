#include "host/common/host_options.h"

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

std::string usageLine() {
    return "usage: scriptroller [--headless] [--tape FILE] [--window|--terminal] [--adapter vga|ega|cga|hercules|mda]"
           " [--refuse-mode HEX] [--mouse N] [--memory-rows N] [--drive L=PATH] [--fullscreen] [--mirror] [--flip]"
           " [--voice mic|FILE.wav] [--] [COMMAND TAIL]";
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
           "  --voice mic|FILE    the rolling display follows a voice: the capture device, or a WAV file heard\n"
           "                      from the start (on the virtual clock when headless)\n"
           "  --voice-model DIR   the speech recogniser's acoustic model (default " +
           std::string(voice::defaultSpeechModel) + ")\n"
           "  --voice-dict FILE   its pronouncing dictionary (default " + std::string(voice::defaultDictionary) + ")\n"
           "  --help              show this help\n"
           "\n"
           "Words after the options (or after --) are the command tail: E, V, C or H force the EGA, VGA,\n"
           "CGA or Hercules display.\n";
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
    return options;
}

}  // namespace host
