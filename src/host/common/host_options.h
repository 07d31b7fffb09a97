#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "machine/machine_config.h"
#include "voice/voice_engine.h"

namespace host {

enum class HostChoice { Automatic, Headless, Window, Terminal };

// How the terminal shows the graphics modes: as the terminal answers when
// asked, or as the command line says.
enum class TerminalGraphicsChoice { Detect, Sixel, Kitty, Braille };

// Everything the command line says: the host, the hardware of the emulated
// PC, and the DOS command tail for the program.
struct HostOptions {
    HostChoice host = HostChoice::Automatic;
    std::optional<std::string> tapePath;
    std::optional<std::string> tapeText;  // the tape's contents, read before a host starts
    machine::MachineConfig machine;
    bool fullscreen = false;
    bool mirror = false;  // the graphics display shown mirrored left to right
    bool flip = false;    // the graphics display shown upside down
    bool glide = true;    // the rolling display moves smoothly between its steps
    bool marker = false;  // a triangle at the reading point, over the picture
    TerminalGraphicsChoice terminalGraphics = TerminalGraphicsChoice::Detect;
    std::string commandTail;
    // --voice: "mic" or a WAV file, with the speech model and dictionary to use.
    std::optional<std::string> voice;
    std::filesystem::path voiceModel = voice::defaultSpeechModel;
    std::filesystem::path voiceDictionary = voice::defaultDictionary;
    voice::VoiceOpener openVoice = nullptr;  // how this build opens a voice; none without the voice engine
};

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
