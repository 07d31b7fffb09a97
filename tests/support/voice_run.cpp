#include "support/voice_run.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "support/run_command.h"
#include "support/scroll_ruler.h"

namespace test {

namespace {

std::string loadTape(const std::string& name) {
    std::string tape = "key F5\n";
    for (int k = 0; k < 20; ++k) tape += "key Backspace\n";
    return tape + "text " + name + "\nkey Enter\nwait 100\n";
}

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

const std::vector<std::string>& talkScript() {
    static const std::vector<std::string> script{
        "Good evening and thank you all",
        "for coming out tonight. I want",
        "to talk about the river that",
        "runs through the middle of our",
        "town, and about the people who",
        "have looked after it for more",
        "than a hundred years. When my",
        "grandmother was a girl, the",
        "water was so clear that you",
        "could count the stones on the",
        "bottom from the old stone",
        "bridge. By the time my father",
        "was grown, the mills had turned",
        "it brown and nobody swam there",
        "any more. Today the fish have",
        "come back, and so have the",
        "children on summer afternoons.",
        "That did not happen by itself.",
        "It happened because ordinary",
        "neighbours gave their weekends",
        "to pull rubbish from the banks,",
        "to plant willows, and to test",
        "the water every single month.",
        "In 1998 there were 12 of them.",
        "Now there are more than 400,",
        "and the council listens when",
        "they speak. So I am asking you",
        "tonight to join us on Saturday.",
        "Bring gloves, bring a friend,",
        "and bring your children too.",
        "We meet at nine by the bridge.",
        "There will be tea and cake for",
        "everyone who comes along.",
        "Thank you very much.",
    };
    return script;
}

std::vector<double> Track::errors(double from, double to) const {
    std::vector<double> values;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (seconds[i] >= from && seconds[i] <= to && centre[i]) values.push_back(*centre[i] - spoken[i]);
    }
    return values;
}

std::optional<double> Track::centreAt(double moment) const {
    std::optional<double> found;
    double nearest = 1e9;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (std::abs(seconds[i] - moment) < nearest) {
            nearest = std::abs(seconds[i] - moment);
            found = centre[i];
        }
    }
    return found;
}

Track runVoice(const TempDir& dir, const VoiceRun& run) {
    std::filesystem::create_directories(dir.path() / "disk");
    std::string script;
    for (const std::string& line : run.script) script += (line + std::string(32, ' ')).substr(0, 32) + "\r\n";
    dir.write("disk/TALK.SRL", script);
    run.recording.writeWav(dir.path() / "speech.wav");

    std::string tape = loadTape("TALK.SRL") + "key F3\n";
    std::vector<double> moments;
    const double end = run.recording.seconds() + run.extraSeconds;
    for (double t = run.stepSeconds; t <= end; t += run.stepSeconds) {
        const auto ms = static_cast<long>(std::lround(t * 1000));
        moments.push_back(static_cast<double>(ms) / 1000);
        tape += "until " + std::to_string(ms) + "\npicture p" + std::to_string(ms) + ".pbm\n";
    }
    tape += "key Esc\n";
    dir.write("voice.tape", tape);

    std::string command = "cd " + shellQuoted(dir.path().string()) + " && " + shellQuoted(SCRIPTROLLER_BINARY) +
                          " --tape voice.tape --drive " + shellQuoted("C=" + (dir.path() / "disk").string()) +
                          " --voice speech.wav";
    for (const std::string& option : run.options) command += " " + shellQuoted(option);
    command += " 2>stderr.txt; echo $?";
    Track track;
    track.status = std::stoi(runCommand(command));
    track.diagnostics = dir.read("stderr.txt");

    const ScrollRuler ruler(SCRIPTROLLER_FONT_FILE, run.script);
    for (const double moment : moments) {
        const std::string name = "p" + std::to_string(std::lround(moment * 1000)) + ".pbm";
        const auto offset = ruler.offsetOf(dir.read(name));
        std::filesystem::remove(dir.path() / name);
        track.seconds.push_back(moment);
        track.centre.push_back(offset ? std::optional<double>(ScrollRuler::centreLine(*offset)) : std::nullopt);
        track.spoken.push_back(run.recording.spokenLine(moment));
    }
    return track;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    for (double& value : values) value = std::abs(value);
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

}  // namespace test
