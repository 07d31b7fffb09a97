#include "host/headless/headless_frontend.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/common/character_keys.h"
#include "host/headless/key_names.h"
#include "host/headless/screen_capture.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"

namespace host::headless {

HeadlessFrontend::HeadlessFrontend(std::vector<std::string> tapeLines, std::filesystem::path outputDirectory,
                                   std::ostream& diagnostics)
    : lines_(std::move(tapeLines)), outputDirectory_(std::move(outputDirectory)), diagnostics_(diagnostics) {}

void HeadlessFrontend::sleepUntil(machine::Machine&, std::int64_t deadlineNs) {
    if (deadlineNs > nowNs_) nowNs_ = deadlineNs;
    checkIdleLimit();
}

void HeadlessFrontend::keyPoll(machine::Machine& machine, bool idle) {
    nowNs_ += pollCostNs;
    if (!idle) {
        checkIdleLimit();
        return;
    }
    lastIdleNs_ = nowNs_;
    if (nowNs_ >= waitEndNs_) applyLines(machine);
}

void HeadlessFrontend::mousePoll(machine::Machine&) {
    nowNs_ += pollCostNs;
    checkIdleLimit();
}

void HeadlessFrontend::bell(machine::Machine&) { diagnostics_.put('\a').flush(); }

void HeadlessFrontend::checkIdleLimit() {
    if (nowNs_ - lastIdleNs_ > idleLimitNs) {
        throw machine::PowerOff{3, "scriptroller: the program did not go idle within 600 seconds"};
    }
}

void HeadlessFrontend::fail(int number, const std::string& message) {
    throw machine::PowerOff{2, "scriptroller: tape line " + std::to_string(number) + ": " + message};
}

void HeadlessFrontend::applyLines(machine::Machine& machine) {
    while (next_ < lines_.size()) {
        const std::string& line = lines_[next_];
        const int number = static_cast<int>(++next_);
        if (applyLine(machine, line, number)) return;
    }
    throw machine::PowerOff{0, {}};
}

void HeadlessFrontend::writeOutput(const std::string& name, const std::string& content, int number) {
    const std::filesystem::path path = outputDirectory_ / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    file.close();
    if (!file) fail(number, "cannot write '" + name + "'");
}

bool HeadlessFrontend::applyLine(machine::Machine& machine, const std::string& rawLine, int number) {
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
        long milliseconds = 0;
        const auto [ptr, error] = std::from_chars(rest.data(), rest.data() + rest.size(), milliseconds);
        if (rest.empty() || error != std::errc{} || ptr != rest.data() + rest.size() || milliseconds < 0) {
            fail(number, "wait takes milliseconds");
        }
        waitEndNs_ = nowNs_ + milliseconds * 1'000'000LL;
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
    if (event == "quit") throw machine::PowerOff{0, {}};
    fail(number, "unknown event '" + event + "'");
}

}  // namespace host::headless
