/*
 * Plays a tape of event lines into the machine, a few at each idle poll. atIdlePoll notes the
 * time, program and key queue, then applyLines runs lines until a handler returns true, which
 * means the program must now act or time must pass. Captures are found in one table and the other
 * events in another that maps names to member functions. The tape's end, quit and a faulty line
 * all leave by throwing PowerOff, so control does not come back to the poll in those cases.
 */
#include "host/common/tape_player.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/json_text.h"
#include "app/state_report.h"
#include "host/common/character_keys.h"
#include "host/common/key_queue.h"
#include "host/common/key_names.h"
#include "host/common/screen_capture.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"

namespace host {

namespace {

// The events that write what the machine shows to a file, and the kind of
// screen each needs.
enum class Needs { AnyScreen, TextMode, GraphicsMode };

// Pairs an event name with the function that makes its file contents; capture checks the needed
// kind of screen before calling it.
struct Capture {
    std::string_view event;
    Needs needs;
    std::string (*capture)(const machine::Machine&);
};

constexpr Capture captures[] = {
    {"screen", Needs::TextMode, captureScreen},  {"attrs", Needs::TextMode, captureAttributes},
    {"cursor", Needs::AnyScreen, captureCursor}, {"picture", Needs::GraphicsMode, capturePicture},
    {"mode", Needs::AnyScreen, captureMode},
};

// Null means the event is no capture, and applyLine then looks in events_.
const Capture* captureFor(std::string_view event) {
    for (const Capture& capture : captures) {
        if (capture.event == event) return &capture;
    }
    return nullptr;
}

}  // namespace

// The events besides the captures.
const TapePlayer::EventRow TapePlayer::events_[] = {
    {"key", &TapePlayer::key},   {"text", &TapePlayer::text},   {"mouse", &TapePlayer::mouse},
    {"wait", &TapePlayer::wait}, {"until", &TapePlayer::until}, {"state", &TapePlayer::state},
    {"quit", &TapePlayer::quit}, {"paste", &TapePlayer::paste}, {"drop", &TapePlayer::drop},
};

TapePlayer::TapePlayer(std::vector<std::string> lines, std::filesystem::path outputDirectory)
    : lines_(std::move(lines)), outputDirectory_(std::move(outputDirectory)) {}

// A final LF adds no empty line, so "a\nb\n" gives two lines. A CR stays on its line until
// applyLine removes it.
std::vector<std::string> TapePlayer::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream tape(text);
    for (std::string line; std::getline(tape, line);) lines.push_back(line);
    return lines;
}

// The pointers are renewed at each poll before any line runs, since the handlers reach the program
// and the queue only through them. A wait is over at the very moment waitEndNs_, not just after
// it.
void TapePlayer::atIdlePoll(machine::Machine& machine, std::int64_t nowNs, const program::Program* program,
                            KeyQueue& keys) {
    nowNs_ = nowNs;
    program_ = program;
    keys_ = &keys;
    if (nowNs_ >= waitEndNs_) applyLines(machine);
}

// Ends the run with status 2; since it throws, callers need no return after it.
void TapePlayer::fail(int number, const std::string& message) {
    throw machine::PowerOff{2, "scriptroller: tape line " + std::to_string(number) + ": " + message};
}

void TapePlayer::applyLines(machine::Machine& machine) {
    while (next_ < lines_.size()) {
        const std::string& line = lines_[next_];
        // Moving on before the line is applied keeps it from running again at the next poll, and
        // makes the number count from 1 for messages.
        const int number = static_cast<int>(++next_);
        if (applyLine(machine, line, number)) return;
    }
    // When the last line returned true, this is reached only at a later poll, so a final key gets
    // its chance to be taken and a final wait runs out first.
    throw machine::PowerOff{0, {}};
}

// The whole text must be a number: from_chars stops at the first character it cannot use, so the
// end pointer is compared too. "250" passes; "250 ", "+5", "-5", an empty text and a value too
// large for long all fail.
std::int64_t TapePlayer::milliseconds(const EventLine& line) {
    const std::string& text = line.rest;
    long value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || ptr != text.data() + text.size() || value < 0) {
        fail(line.number, line.event + " takes milliseconds");
    }
    return value;
}

void TapePlayer::writeOutput(const std::string& name, const std::string& content, int number) {
    const std::filesystem::path path = outputDirectory_ / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    // Closing flushes what is still buffered, so the test after it catches a failed write as well
    // as a failed open.
    file.close();
    if (!file) fail(number, "cannot write '" + name + "'");
}

bool TapePlayer::applyLine(machine::Machine& machine, const std::string& rawLine, int number) {
    std::string trimmed = rawLine;
    if (!trimmed.empty() && trimmed.back() == '\r') trimmed.pop_back();
    if (trimmed.empty() || trimmed[0] == '#') return false;
    // Only the first space separates, so "text  hi" with two spaces keeps the second one and types
    // " hi". Without a space the rest is empty.
    const std::size_t space = trimmed.find(' ');
    const EventLine line{trimmed.substr(0, space),
                         space == std::string::npos ? std::string() : trimmed.substr(space + 1), number};
    if (captureFor(line.event)) return capture(machine, line);
    for (const EventRow& row : events_) {
        if (row.name == line.event) return (this->*row.apply)(machine, line);
    }
    fail(number, "unknown event '" + line.event + "'");
}

// All names are looked up before the first key is pushed, so a line with an unknown name pushes
// none. The keys go straight to the machine, not through the key queue as those of text do.
bool TapePlayer::key(machine::Machine& machine, const EventLine& line) {
    std::vector<std::uint16_t> words;
    std::istringstream names(line.rest);
    for (std::string name; std::getline(names, name, ' ');) {
        const auto word = keyWordForName(name);
        if (!word) fail(line.number, "unknown key '" + name + "'");
        words.push_back(*word);
    }
    if (words.empty()) fail(line.number, "key needs a key name");
    for (const std::uint16_t word : words) machine.pushKey(word);
    return true;
}

bool TapePlayer::text(machine::Machine& machine, const EventLine& line) {
    const auto characters = machine::decodeUtf8(line.rest);
    if (!characters) fail(line.number, "text is not UTF-8");
    std::vector<std::uint16_t> words;
    for (const char32_t c : *characters) {
        const auto code = machine::unicodeToCp437(c);
        if (!code || *code == 0) fail(line.number, "text holds a character outside code page 437");
        words.push_back(keyWordForCharacter(*code));
    }
    keys_->arrive(machine, words);
    // An empty text line gives the program nothing to take, so the next line may apply at once.
    return !words.empty();
}

// Returns false, so following lines apply in the same poll. A press and its release therefore need
// a wait or a key between them for the program to run while the button is down.
bool TapePlayer::mouse(machine::Machine& machine, const EventLine& line) {
    struct Buttons {
        std::string_view name;
        bool left;
        bool right;
    };
    constexpr Buttons choices[] = {
        {"left", true, false}, {"right", false, true}, {"both", true, true}, {"none", false, false}};
    for (const Buttons& buttons : choices) {
        if (buttons.name != line.rest) continue;
        machine.setMouseButtons(buttons.left, buttons.right);
        return false;
    }
    fail(line.number, "mouse takes left, right, both or none");
}

// Counts from the time of the current poll: "wait 250" applied at 1,000 ms ends at 1,250 ms.
bool TapePlayer::wait(machine::Machine&, const EventLine& line) {
    waitEndNs_ = nowNs_ + milliseconds(line) * 1'000'000LL;
    return true;
}

bool TapePlayer::until(machine::Machine&, const EventLine& line) {
    // Like wait, but to a moment of machine time, so that a series of them
    // keeps in step with a recording however late each applies; a moment
    // already past lets the next lines apply at once.
    const std::int64_t momentNs = milliseconds(line) * 1'000'000LL;
    // "until 500" applied at 300 ms waits to 500 ms; applied at 620 ms it returns false and leaves
    // waitEndNs_ alone.
    if (momentNs <= nowNs_) return false;
    waitEndNs_ = momentNs;
    return true;
}

// Returns false, so captures on neighbouring lines are taken in one poll and show the same screen.
bool TapePlayer::capture(machine::Machine& machine, const EventLine& line) {
    const Capture& capture = *captureFor(line.event);  // applyLine found it
    if (line.rest.empty()) fail(line.number, line.event + " needs a file name");
    const bool inText = machine::currentScreen(machine).kind == machine::ScreenKind::Text;
    if (capture.needs == Needs::TextMode && !inText) {
        fail(line.number, line.event + ": the adapter is in a graphics mode");
    }
    if (capture.needs == Needs::GraphicsMode && inText)
        fail(line.number, line.event + ": the adapter is in a text mode");
    writeOutput(line.rest, capture.capture(machine), line.number);
    return false;
}

// The clock is rounded to whole microseconds and then given in milliseconds: 12,345,678 ns becomes
// 12.346.
bool TapePlayer::state(machine::Machine& machine, const EventLine& line) {
    if (line.rest.empty()) fail(line.number, "state needs a file name");
    if (!program_) fail(line.number, "state: the program has not started");
    boost::json::object report = app::stateReport(*program_);
    // Milliseconds to the microsecond: the virtual clock moves in 10-microsecond polls.
    report["clockMs"] = std::round(static_cast<double>(machine.nowNs()) / 1e3) / 1e3;
    writeOutput(line.rest, app::jsonText(report) + "\n", line.number);
    return false;
}

bool TapePlayer::quit(machine::Machine&, const EventLine&) { throw machine::PowerOff{0, {}}; }

// The file is read from the folder that captures are written to, so a tape can paste what it saved
// earlier. The test on file catches one that cannot be opened; an empty file marks only the string
// stream as failed and hands over an empty paste.
bool TapePlayer::paste(machine::Machine& machine, const EventLine& line) {
    if (line.rest.empty()) fail(line.number, "paste needs a file name");
    std::ifstream file(outputDirectory_ / line.rest, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) fail(line.number, "paste: cannot read '" + line.rest + "'");
    // Like a key, it is for the program to take before the next line applies.
    keys_->arrive(machine, machine::HandOver{machine::HandOver::Kind::Paste, text.str()});
    return true;
}

// Hands over the path and not the contents, and does not look whether the file exists. The path is
// tidied as text alone: "out/../a.txt" becomes "a.txt".
bool TapePlayer::drop(machine::Machine& machine, const EventLine& line) {
    if (line.rest.empty()) fail(line.number, "drop needs a file name");
    keys_->arrive(machine, machine::HandOver{machine::HandOver::Kind::OpenFile,
                                             (outputDirectory_ / line.rest).lexically_normal().string()});
    return true;
}

}  // namespace host
