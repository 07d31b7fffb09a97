#include "host/common/tape_player.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/json_text.h"
#include "app/state_report.h"
#include "host/common/character_keys.h"
#include "host/common/key_names.h"
#include "host/common/screen_capture.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"

namespace host {

TapePlayer::TapePlayer(std::vector<std::string> lines, std::filesystem::path outputDirectory)
    : lines_(std::move(lines)), outputDirectory_(std::move(outputDirectory)) {}

std::vector<std::string> TapePlayer::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream tape(text);
    for (std::string line; std::getline(tape, line);) lines.push_back(line);
    return lines;
}

void TapePlayer::atIdlePoll(machine::Machine& machine, std::int64_t nowNs) {
    nowNs_ = nowNs;
    if (nowNs_ >= waitEndNs_) applyLines(machine);
}

void TapePlayer::fail(int number, const std::string& message) {
    throw machine::PowerOff{2, "scriptroller: tape line " + std::to_string(number) + ": " + message};
}

void TapePlayer::applyLines(machine::Machine& machine) {
    while (next_ < lines_.size()) {
        const std::string& line = lines_[next_];
        const int number = static_cast<int>(++next_);
        if (applyLine(machine, line, number)) return;
    }
    throw machine::PowerOff{0, {}};
}

std::int64_t TapePlayer::milliseconds(const std::string& text, int number, const std::string& event) {
    long value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || ptr != text.data() + text.size() || value < 0) {
        fail(number, event + " takes milliseconds");
    }
    return value;
}

void TapePlayer::writeOutput(const std::string& name, const std::string& content, int number) {
    const std::filesystem::path path = outputDirectory_ / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    file.close();
    if (!file) fail(number, "cannot write '" + name + "'");
}

bool TapePlayer::applyLine(machine::Machine& machine, const std::string& rawLine, int number) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') return false;
    const std::size_t space = line.find(' ');
    const std::string event = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);

    if (event == "key") {
        std::vector<std::uint16_t> words;
        std::istringstream names(rest);
        std::string name;
        while (std::getline(names, name, ' ')) {
            const auto word = keyWordForName(name);
            if (!word) fail(number, "unknown key '" + name + "'");
            words.push_back(*word);
        }
        if (words.empty()) fail(number, "key needs a key name");
        for (const std::uint16_t word : words) machine.pushKey(word);
        return true;
    }
    if (event == "text") {
        const auto characters = machine::decodeUtf8(rest);
        if (!characters) fail(number, "text is not UTF-8");
        std::vector<std::uint16_t> words;
        for (const char32_t c : *characters) {
            const auto code = machine::unicodeToCp437(c);
            if (!code || *code == 0) fail(number, "text holds a character outside code page 437");
            words.push_back(keyWordForCharacter(*code));
        }
        for (const std::uint16_t word : words) machine.pushKey(word);
        return !words.empty();
    }
    if (event == "mouse") {
        if (rest == "left") machine.setMouseButtons(true, false);
        else if (rest == "right") machine.setMouseButtons(false, true);
        else if (rest == "both") machine.setMouseButtons(true, true);
        else if (rest == "none") machine.setMouseButtons(false, false);
        else fail(number, "mouse takes left, right, both or none");
        return false;
    }
    if (event == "wait") {
        waitEndNs_ = nowNs_ + milliseconds(rest, number, event) * 1'000'000LL;
        return true;
    }
    if (event == "until") {
        // Like wait, but to a moment of machine time, so that a series of
        // them keeps in step with a recording however late each applies; a
        // moment already past lets the next lines apply at once.
        const std::int64_t momentNs = milliseconds(rest, number, event) * 1'000'000LL;
        if (momentNs <= nowNs_) return false;
        waitEndNs_ = momentNs;
        return true;
    }
    if (event == "screen" || event == "attrs" || event == "cursor" || event == "picture" || event == "mode") {
        if (rest.empty()) fail(number, event + " needs a file name");
        const bool text = machine::currentScreen(machine).kind == machine::ScreenKind::Text;
        std::string content;
        if (event == "screen" || event == "attrs") {
            if (!text) fail(number, event + ": the adapter is in a graphics mode");
            content = event == "screen" ? captureScreen(machine) : captureAttributes(machine);
        } else if (event == "cursor") {
            content = captureCursor(machine);
        } else if (event == "picture") {
            if (text) fail(number, "picture: the adapter is in a text mode");
            content = capturePicture(machine);
        } else {
            content = captureMode(machine);
        }
        writeOutput(rest, content, number);
        return false;
    }
    if (event == "state") {
        if (rest.empty()) fail(number, "state needs a file name");
        if (!program_) fail(number, "state: the program has not started");
        boost::json::object report = app::stateReport(*program_);
        // Milliseconds to the microsecond: the virtual clock moves in 10-microsecond polls.
        report["clockMs"] = std::round(static_cast<double>(machine.nowNs()) / 1e3) / 1e3;
        writeOutput(rest, app::jsonText(report) + "\n", number);
        return false;
    }
    if (event == "quit") throw machine::PowerOff{0, {}};
    fail(number, "unknown event '" + event + "'");
}

}  // namespace host
