#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/common/host_files.h"
#include "machine/machine_config.h"
#include "program/display_state.h"
#include "voice/voice_engine.h"

namespace host {

// Where --serve listens: a numeric IPv4 or IPv6 address and a port (0 picks a free one).
struct ServeAddress {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;
};

enum class HostChoice { Automatic, Headless, Window, Terminal };

// How the terminal shows the graphics modes: as the terminal answers when
// asked, or as the command line says.
enum class TerminalGraphicsChoice { Detect, Sixel, Kitty, Braille };

// Everything the command line says: the host, the hardware of the emulated
// PC, and the DOS command tail for the program; a plain value (what a run is
// given besides is its RunContext, run_context.h).
struct HostOptions {
    HostChoice host = HostChoice::Automatic;
    std::optional<std::string> tapePath;
    machine::MachineConfig machine;
    bool fullscreen = false;
    int display = 1;             // --display: the monitor the window opens on, from 1
    bool mirror = false;         // the graphics display shown mirrored left to right
    bool flip = false;           // the graphics display shown upside down
    bool glide = true;           // the rolling display moves smoothly between its steps
    bool marker = false;         // a triangle at the reading point, over the picture
    std::optional<bool> runOut;  // --run-out or --no-run-out; unsaid: on with --voice
    int countdownSeconds = 0;    // --countdown: seconds before every roll, 0 for none
    TerminalGraphicsChoice terminalGraphics = TerminalGraphicsChoice::Detect;
    std::string commandTail;
    // --voice: "mic" or a WAV file, with the speech model and dictionary to use.
    std::optional<std::string> voice;
    std::filesystem::path voiceModel = voice::defaultSpeechModel;
    std::filesystem::path voiceDictionary = voice::defaultDictionary;

    std::optional<ServeAddress> serve;          // --serve: the reading screen, the remote and the API
    std::optional<std::string> serveTokenFile;  // keeps the pairing token from one start to the next
    int serveMaxClients = 64;                   // reading screens and remotes connected at once

    HostFiles files;  // what a visible host writes for checking it, as the environment names
};

// What the options ask of the roll: the run-out (on when the display
// follows a voice, unless said otherwise) and the countdown.
program::Steering steeringFor(const HostOptions& options, bool followsVoice);

// "[ADDR:]PORT" as --serve takes it: ADDR a numeric IPv4 address or an IPv6
// one in brackets; nullopt when it is not of that form.
std::optional<ServeAddress> parseServeAddress(const std::string& text);

struct UsageError {
    std::string message;  // names the option or value at fault
};

struct HelpRequest {};     // -h or --help
struct VersionRequest {};  // --version

using ParseResult = std::variant<HostOptions, UsageError, HelpRequest, VersionRequest>;

// Host options come first and start with "--"; the rest (or all after "--")
// joined with single spaces is the command tail.
ParseResult parseHostOptions(const std::vector<std::string>& arguments);

// The usage lines, wrapped to 80 columns.
std::string usageText();
std::string helpText();

}  // namespace host
