/*
 * Turns the command line into HostOptions, or into a usage fault or a request for the help or the
 * version. One table drives it: parseHostOptions finds a row by the option's name, takes the next
 * argument when the row wants a value, and lets the row's function check and store it. The same
 * table is handed out for the help, so a new option is a new row. After the options come the file
 * to open and the command tail, and last the checks that involve several options. The first fault
 * ends the parse.
 */
#include "host/common/host_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <filesystem>

#include "host/common/host_option_table.h"
#include "platform/install_layout.h"

namespace host {

namespace {

// The whole text must be one decimal number: "12x" stops before the end and gives nullopt, as do
// an empty text, a leading space or plus sign, and a number too large for long. A minus sign is
// accepted, so each caller checks its own range.
std::optional<long> parseInteger(const std::string& text) {
    long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Reads bare hexadecimal digits, so "12" gives 0x12, which is 18. A "0x" prefix is refused because
// the number ends at the x, and "100" is refused because 256 does not fit the byte.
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
    // Tested before the error code, since a missing path can set that too and would then give the
    // system's message instead of this one.
    if (status.type() == std::filesystem::file_type::not_found) return "no such folder";
    if (error) return error.message();
    if (status.type() != std::filesystem::file_type::directory) return "not a folder";
    return std::nullopt;
}

// Whether a word of the command line names something that exists (a file,
// or a folder or pipe, which the program then says it cannot load).
bool namesFile(const std::filesystem::path& workingDirectory, const std::string& word) {
    // Joining an empty word to the folder would name the folder itself, which exists, so an empty
    // argument would be taken for a file to open.
    if (word.empty()) return false;
    std::error_code error;
    // An absolute word replaces the working directory in the join. The error code keeps a failed
    // lookup from throwing; it counts as no file, and the word goes to the command tail.
    return std::filesystem::exists(workingDirectory / word, error);
}

using Fault = std::optional<UsageError>;

Fault badValue(std::string_view option, const std::string& value) {
    return UsageError{std::string(option) + ": bad value '" + value + "'"};
}

// Rows that only set a member: a host, a switch, a file or folder as given.
template <HostChoice choice>
Fault chooseHost(HostOptions& options, const std::string&) {
    options.host = choice;
    return {};
}

// Member and value are template arguments, so each use is a plain function that fits the row's
// apply pointer: --mirror stores true in mirror, --no-glide stores false in glide.
template <bool HostOptions::*member, bool value>
Fault setSwitch(HostOptions& options, const std::string&) {
    options.*member = value;
    return {};
}

// The member's type is left open, so one template serves every member that a string can be
// assigned to. The name is stored as typed; whether the file or folder exists is not looked at
// here.
template <auto member>
Fault setPath(HostOptions& options, const std::string& path) {
    options.*member = path;
    return {};
}

// Host options, in the order the help lists each section's. A row that
// takes no value ignores the value it is given (always empty); a row with no
// section is one of the display's.
constexpr HostOptionRow optionRows[] = {
    {"--tape", "--tape needs a file", setPath<&HostOptions::tapePath>, "[--tape FILE]", "--tape FILE",
     "read input events from FILE (implies --headless unless a host is chosen)", HelpSection::Testing},
    {"--window", "", chooseHost<HostChoice::Window>, "[--window|--terminal]", "--window",
     "show the program in a window", HelpSection::Hosts},
    {"--terminal", "", chooseHost<HostChoice::Terminal>, "", "--terminal", "show the program in this terminal",
     HelpSection::Hosts},
    {"--headless", "", chooseHost<HostChoice::Headless>, "[--headless]", "--headless",
     "no window and no terminal; time is virtual", HelpSection::Hosts},
    {"--adapter", "--adapter needs a value",
     [](HostOptions& o, const std::string& name) -> Fault {
         const auto adapter = machine::parseAdapter(name);
         if (!adapter) return UsageError{"--adapter: unknown adapter '" + name + "'"};
         o.machine.adapter = *adapter;
         return {};
     },
     "[--adapter vga|ega|cga|hercules|mda]", "--adapter KIND",
     "the display adapter fitted: vga, ega, cga, hercules or mda (default vga)", HelpSection::Testing},
    {"--refuse-mode", "--refuse-mode needs a value",
     [](HostOptions& o, const std::string& text) -> Fault {
         const auto mode = parseHexMode(text);
         if (!mode) return UsageError{"--refuse-mode: bad mode '" + text + "'"};
         // Repeats add up here and for --drive, while an option that assigns a single member keeps
         // the last value given.
         o.machine.refusedModes.push_back(*mode);
         return {};
     },
     "[--refuse-mode HEX]", "--refuse-mode HEX", "the video BIOS also refuses this mode (12, 10, 06); repeatable",
     HelpSection::Testing},
    {"--mouse", "--mouse needs a value",
     [](HostOptions& o, const std::string& text) -> Fault {
         const auto count = parseInteger(text);
         // The range is that of the 16-bit field and has to be checked before the cast: 40000
         // would otherwise turn into -25536. Negative counts are let through.
         if (!count || *count < -32768 || *count > 32767) return badValue("--mouse", text);
         o.machine.mouseButtons = static_cast<std::int16_t>(*count);
         return {};
     },
     "[--mouse N]", "--mouse N", "buttons the mouse driver reports; 0 for no mouse driver (default 2)",
     HelpSection::Testing},
    {"--memory-rows", "--memory-rows needs a value",
     [](HostOptions& o, const std::string& text) -> Fault {
         const auto rows = parseInteger(text);
         // The upper limit also keeps the value well inside int for the cast below; 0 is accepted.
         if (!rows || *rows < 0 || *rows > 1'000'000) return badValue("--memory-rows", text);
         o.machine.memoryRows = static_cast<int>(*rows);
         return {};
     },
     "[--memory-rows N]", "--memory-rows N", "the largest line buffer the machine grants (default unlimited)",
     HelpSection::Testing},
    {"--drive", "--drive needs L=PATH",
     [](HostOptions& o, const std::string& text) -> Fault {
         const auto mapping = machine::dos::parseDriveMapping(text);
         if (!mapping) return UsageError{"--drive: bad mapping '" + text + "'"};
         // The folder is checked before the mapping is stored, so a hard disk that is missing or
         // not a folder is reported as a usage fault and not left for the program to meet later.
         if (auto fault = hardDiskFault(*mapping)) return UsageError{"--drive " + text + ": " + *fault};
         o.machine.drives.push_back(*mapping);
         return {};
     },
     "[--drive L=PATH]", "--drive L=PATH",
     "map drive letter L to the host folder PATH; repeatable (C: is / unless mapped; A: and B: are floppy drives, "
     "empty while their folder is missing)",
     HelpSection::Drives},
    {"--fullscreen", "", setSwitch<&HostOptions::fullscreen, true>, "[--fullscreen]", "--fullscreen",
     "start the window full screen (Alt+Enter toggles)", HelpSection::Hosts},
    {"--display", "--display needs a monitor's number",
     [](HostOptions& o, const std::string& text) -> Fault {
         const auto number = parseInteger(text);
         // Numbers from 1 to 64 pass. Whether such a monitor is connected is not checked here.
         if (!number || *number < 1 || *number > 64)
             return UsageError{"--display: want a monitor's number from 1, not '" + text + "'"};
         o.display = static_cast<int>(*number);
         return {};
     },
     "[--display N]", "--display N",
     "open the window on monitor N (1 is the first; full screen there with --fullscreen)", HelpSection::Hosts},
    {"--mirror", "", setSwitch<&HostOptions::mirror, true>, "[--mirror]", "--mirror",
     "show the rolling display mirrored left to right"},
    {"--flip", "", setSwitch<&HostOptions::flip, true>, "[--flip]", "--flip", "show the rolling display upside down"},
    {"--no-glide", "", setSwitch<&HostOptions::glide, false>, "[--no-glide]", "--no-glide",
     "show the rolling display's steps as they are, without smooth movement"},
    {"--marker", "", setSwitch<&HostOptions::marker, true>, "[--marker]", "--marker",
     "mark the reading point with a triangle beside the picture, over no letter"},
    {"--run-out", "",
     [](HostOptions& o, const std::string&) -> Fault {
         // Storing true or false differs from leaving runOut unset: once it holds a value,
         // steeringFor no longer asks whether a voice is followed. When both --run-out and
         // --no-run-out are given, the later one holds.
         o.runOut = true;
         return {};
     },
     "[--run-out|--no-run-out]", "--run-out",
     "after the last line has come in, roll on until it stands at the reading point (the default while a voice is "
     "followed)"},
    {"--no-run-out", "",
     [](HostOptions& o, const std::string&) -> Fault {
         o.runOut = false;
         return {};
     },
     "", "--no-run-out", "stand with the last line at the bottom, also with --voice"},
    {"--countdown", "--countdown needs a number of seconds",
     [](HostOptions& o, const std::string& text) -> Fault {
         const auto seconds = parseInteger(text);
         if (!seconds || *seconds < 1 || *seconds > 30)
             return UsageError{"--countdown: want 1 to 30 seconds, not '" + text + "'"};
         o.countdownSeconds = static_cast<int>(*seconds);
         return {};
     },
     "[--countdown N]", "--countdown N", "count N seconds (1 to 30) down in large digits before every roll"},
    {"--terminal-graphics", "--terminal-graphics needs sixel, kitty or braille",
     [](HostOptions& o, const std::string& kind) -> Fault {
         constexpr std::pair<std::string_view, TerminalGraphicsChoice> kinds[] = {
             {"sixel", TerminalGraphicsChoice::Sixel},
             {"kitty", TerminalGraphicsChoice::Kitty},
             {"braille", TerminalGraphicsChoice::Braille},
         };
         // Names are compared exactly, letter case included; running through the loop without a
         // match means the kind is unknown.
         for (const auto& [name, choice] : kinds) {
             if (name != kind) continue;
             o.terminalGraphics = choice;
             return {};
         }
         return UsageError{"--terminal-graphics: unknown kind '" + kind + "'"};
     },
     "[--terminal-graphics sixel|kitty|braille]", "--terminal-graphics KIND",
     "show the rolling display in a terminal as sixel, kitty or braille (default: what the terminal says it can "
     "show)"},
    {"--voice", "--voice needs mic or a WAV file",
     [](HostOptions& o, const std::string& source) -> Fault {
         // The parser reports only a value that is absent altogether. An empty argument, as a
         // shell passes for an empty pair of quotes, still counts as a value and has to be caught
         // here.
         if (source.empty()) return UsageError{"--voice needs mic or a WAV file"};
         o.voice = source;
         return {};
     },
     "[--voice mic|FILE.wav]", "--voice mic|FILE",
     "the rolling display follows a voice: the capture device, or a WAV file heard from the start (on the virtual "
     "clock when headless)",
     HelpSection::Voice},
    {"--voice-model", "--voice-model needs a folder", setPath<&HostOptions::voiceModel>, "[--voice-model DIR]",
     "--voice-model DIR", "the speech recogniser's acoustic model (default /usr/share/pocketsphinx/model/en-us/en-us)",
     HelpSection::Voice},
    {"--voice-dict", "--voice-dict needs a file", setPath<&HostOptions::voiceDictionary>, "[--voice-dict FILE]",
     "--voice-dict FILE", "its pronouncing dictionary (default /usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict)",
     HelpSection::Voice},
    {"--serve", "--serve needs [ADDR:]PORT",
     [](HostOptions& o, const std::string& text) -> Fault {
         o.serve = parseServeAddress(text);
         if (!o.serve) return UsageError{"--serve: bad address '" + text + "' (want [ADDR:]PORT, ADDR numeric)"};
         return {};
     },
     "[--serve [ADDR:]PORT]", "--serve [ADDR:]PORT",
     "serve the reading screen (/view), the remote (/remote) and the HTTP API at ADDR (default 127.0.0.1; 0.0.0.0 "
     "for every network) and PORT (0: any free port), beside any host; --headless --serve without a tape runs on "
     "the real clock with no screen of its own",
     HelpSection::Serving},
    {"--serve-token-file", "--serve-token-file needs a file", setPath<&HostOptions::serveTokenFile>,
     "[--serve-token-file FILE]", "--serve-token-file FILE",
     "keep the pairing token in FILE (its first line; made, mode 0600, when missing) instead of a new one at each "
     "start",
     HelpSection::Serving},
    {"--serve-max-clients", "--serve-max-clients needs a value",
     [](HostOptions& o, const std::string& text) -> Fault {
         const auto count = parseInteger(text);
         if (!count || *count < 1 || *count > 10'000) return badValue("--serve-max-clients", text);
         o.serveMaxClients = static_cast<int>(*count);
         return {};
     },
     "[--serve-max-clients N]", "--serve-max-clients N", "reading screens and remotes connected at once (default 64)",
     HelpSection::Serving},
    // Taken before the table is looked at.
    {"", "", nullptr, "", "-h, --help", "show this help", HelpSection::About},
    {"", "", nullptr, "", "--version", "show the version", HelpSection::About},
};

// Rows without a name are there for the help and have a null apply, so they must not be returned
// to the parser, which calls apply unchecked. The name must match in full: "--tape=FILE" finds no
// row.
const HostOptionRow* rowFor(std::string_view argument) {
    for (const HostOptionRow& row : optionRows) {
        if (!row.name.empty() && row.name == argument) return &row;
    }
    return nullptr;
}

}  // namespace

// An explicit choice wins over the voice: with neither option given, a followed voice makes the
// run-out true; with --no-run-out it is false, voice or not.
program::Steering steeringFor(const HostOptions& options, bool followsVoice) {
    return {options.runOut.value_or(followsVoice), options.countdownSeconds};
}

// Accepts a port alone, an IPv4 address with a port, or an IPv6 address in square brackets with a
// port. For "8080" the address keeps the default of ServeAddress. For ":8080" the empty address is
// no valid IPv4 address, so the result is nullopt.
std::optional<ServeAddress> parseServeAddress(const std::string& text) {
    ServeAddress serve;
    std::string portText = text;
    // The split is at the last colon, since an IPv6 address has colons of its own.
    if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        std::string address = text.substr(0, colon);
        portText = text.substr(colon + 1);
        // More than two characters means something stands between the brackets; "[]" stays as it
        // is and then fails as an IPv4 address.
        const bool bracketed = address.size() > 2 && address.front() == '[' && address.back() == ']';
        if (bracketed) address = address.substr(1, address.size() - 2);
        // Sixteen bytes hold the longer of the two forms, IPv6. The converted bytes are not used;
        // the calls serve to check the text. Since inet_pton takes numeric addresses, a host name
        // is refused without a lookup.
        unsigned char bytes[16];
        const bool v4 = !bracketed && inet_pton(AF_INET, address.c_str(), bytes) == 1;
        const bool v6 = bracketed && inet_pton(AF_INET6, address.c_str(), bytes) == 1;
        if (!v4 && !v6) return std::nullopt;
        serve.address = address;
    }
    const auto port = parseInteger(portText);
    // Checked before the cast to 16 bits, where 65536 would become 0, a valid value that asks for
    // any free port.
    if (!port || *port < 0 || *port > 65535) return std::nullopt;
    serve.port = static_cast<std::uint16_t>(*port);
    return serve;
}

// Works in two passes over one index: options up to the first word that is not one, then the file
// and the command tail. The options are returned only when every check has passed.
ParseResult parseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    std::error_code error;
    // With the error code a failure, such as a deleted working directory, gives an empty path
    // instead of an exception.
    options.machine.workingDirectory = std::filesystem::current_path(error);
    options.machine.dataDirectories = platform::dataFolders();
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            ++i;
            break;
        }
        // Returns at once, so arguments after it are not looked at, but a fault in an option
        // before it is reported first.
        if (argument == "-h" || argument == "--help") return HelpRequest{};
        if (argument == "--version") return VersionRequest{};
        // Tests for the prefix at position 0. A word with a single dash, such as "-x", therefore
        // ends the options and is treated like any other word.
        if (argument.rfind("--", 0) != 0) break;
        const HostOptionRow* row = rowFor(argument);
        if (!row) return UsageError{"unknown option '" + argument + "'"};
        std::string value;
        if (!row->needs.empty()) {
            if (i + 1 >= arguments.size()) return UsageError{std::string(row->needs)};
            // The next argument is taken whatever it looks like, so "--tape --mirror" names a tape
            // file called "--mirror". The index moves on here so that the loop does not read the
            // value as an option.
            value = arguments[++i];
        }
        if (auto fault = row->apply(options, value)) return *fault;
    }
    // A word before "--" that names an existing file is the file to open
    // (as a file manager passes it); the other words are the command tail.
    bool separated = i > 0 && arguments[i - 1] == "--";
    for (bool firstWord = true; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // The first separator among these words is dropped, and later ones belong to the tail: "a
        // -- b -- c", with no file named a, gives "a b -- c".
        if (!separated && word == "--") {
            separated = true;
            continue;
        }
        if (!separated && namesFile(options.machine.workingDirectory, word)) {
            if (options.machine.startFile)
                return UsageError{"one file can be opened at a time, not also '" + word + "'"};
            // The path is tidied as text, without the disk: "./x" loses its dot, and symbolic
            // links are not resolved.
            options.machine.startFile = (options.machine.workingDirectory / word).lexically_normal();
            continue;
        }
        // The flag, not the tail's emptiness, decides on the space, so an empty first word still
        // counts as a word. A file taken out between two words leaves one space between them, not
        // two.
        if (!firstWord) options.commandTail += ' ';
        options.commandTail += word;
        firstWord = false;
    }
    // Done after the loop so that order does not matter: a host chosen before or after --tape is
    // kept.
    if (options.tapePath && options.host == HostChoice::Automatic) options.host = HostChoice::Headless;
    // Also left until the end, so that --serve may follow the options that depend on it.
    if ((options.serveTokenFile || options.serveMaxClients != 64) && !options.serve) {
        return UsageError{"--serve-token-file and --serve-max-clients need --serve"};
    }
    return options;
}

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it.
std::span<const HostOptionRow> hostOptionTable() { return optionRows; }

}  // namespace host
