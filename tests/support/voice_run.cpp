/*
 * Turns a script and a recording into a tape, runs the program on it in a temporary directory and
 * measures the pictures the tape asked for. runVoice plans the picture moments in whole
 * milliseconds and afterwards fills Track's seconds, centre and spoken side by side, one entry for
 * each picture. Track's methods look these up by time, and the functions at the end sum up the
 * errors they give.
 */
#include "support/voice_run.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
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

// The unnamed namespace keeps this apart from test::shellQuoted at link time. Including
// tmux_session.h here would make the calls below ambiguous, as both take the same parameter.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

const std::vector<std::string>& talkScript() {
    static const std::vector<std::string> script{
        "Good evening and thank you all",  "for coming out tonight. I want",
        "to talk about the river that",    "runs through the middle of our",
        "town, and about the people who",  "have looked after it for more",
        "than a hundred years. When my",   "grandmother was a girl, the",
        "water was so clear that you",     "could count the stones on the",
        "bottom from the old stone",       "bridge. By the time my father",
        "was grown, the mills had turned", "it brown and nobody swam there",
        "any more. Today the fish have",   "come back, and so have the",
        "children on summer afternoons.",  "That did not happen by itself.",
        "It happened because ordinary",    "neighbours gave their weekends",
        "to pull rubbish from the banks,", "to plant willows, and to test",
        "the water every single month.",   "In 1998 there were 12 of them.",
        "Now there are more than 400,",    "and the council listens when",
        "they speak. So I am asking you",  "tonight to join us on Saturday.",
        "Bring gloves, bring a friend,",   "and bring your children too.",
        "We meet at nine by the bridge.",  "There will be tea and cake for",
        "everyone who comes along.",       "Thank you very much.",
    };
    return script;
}

// Both ends of the range count. Pictures without a measured centre are left out, so the result can
// be shorter than the stretch and its indices do not match those of seconds.
std::vector<double> Track::errors(double from, double to) const {
    std::vector<double> values;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (seconds[i] >= from && seconds[i] <= to && centre[i]) values.push_back(*centre[i] - spoken[i]);
    }
    return values;
}

// The strict comparison lets the earlier picture win a tie: with pictures at 1.0 and 1.5, moment
// 1.25 finds 1.0. An empty track would give index 0, which does not exist, so callers check for
// that first.
std::size_t Track::nearest(double moment) const {
    std::size_t found = 0;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (std::abs(seconds[i] - moment) < std::abs(seconds[found] - moment)) found = i;
    }
    return found;
}

std::optional<double> Track::centreAt(double moment) const {
    if (seconds.empty()) return std::nullopt;
    return centre[nearest(moment)];
}

std::optional<double> Track::errorAt(double moment) const {
    if (seconds.empty()) return std::nullopt;
    const std::size_t i = nearest(moment);
    if (!centre[i]) return std::nullopt;
    return *centre[i] - spoken[i];
}

std::optional<double> Track::firstMoveAfter(double moment) const {
    const std::optional<double> held = centreAt(moment);
    if (!held) return std::nullopt;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        // Centres are counted in lines, so the threshold is half of one lineRows-th of a line: a
        // full step of that size counts as a move, a rounding difference does not.
        if (seconds[i] > moment && centre[i] && std::abs(*centre[i] - *held) > 0.5 / ScrollRuler::lineRows) {
            return seconds[i];
        }
    }
    return std::nullopt;
}

Track runVoice(const TempDir& dir, const VoiceRun& run) {
    std::filesystem::create_directories(dir.path() / "disk");
    std::string script;
    // Each line is padded or cut to exactly 32 characters before its line end; "Thank you very
    // much." has 20 and gets 12 blanks.
    for (const std::string& line : run.script) script += (line + std::string(32, ' ')).substr(0, 32) + "\r\n";
    dir.write("disk/TALK.SRL", script);
    run.recording.writeWav(dir.path() / "speech.wav");

    std::string tape = loadTape("TALK.SRL") + "key F3\n";
    // The set sorts the moments and drops duplicates: steps of 0.25 give 250, 500 and 750, and a
    // fine stretch from 0.5 adds 520 while 500 stays single. Rounding also absorbs the small
    // errors of adding up doubles.
    std::set<long> milliseconds;
    const double end = run.recording.seconds() + run.extraSeconds;
    for (double t = run.stepSeconds; t <= end; t += run.stepSeconds) milliseconds.insert(std::lround(t * 1000));
    for (const auto& [from, to] : run.fine) {
        for (double t = from; t <= to; t += run.fineStepSeconds) milliseconds.insert(std::lround(t * 1000));
    }
    // Several events may share a millisecond; a multimap keeps those in the order they were given.
    std::multimap<long, std::string> events;
    for (const auto& [moment, line] : run.events) {
        events.emplace(std::lround(moment * 1000), line);
        milliseconds.insert(std::lround(moment * 1000));
    }
    std::vector<double> moments;
    for (const long ms : milliseconds) {
        moments.push_back(static_cast<double>(ms) / 1000);
        // The picture is asked for before the events of the same millisecond, so it shows the
        // screen as it was before their keys.
        tape += "until " + std::to_string(ms) + "\npicture p" + std::to_string(ms) + ".pbm\n";
        bool leaves = false;
        for (auto [at, last] = events.equal_range(ms); at != last; ++at) {
            tape += at->second + "\n";
            leaves = leaves || at->second.rfind("key Esc", 0) == 0;
        }
        // Later moments must not reach the moments list, because no picture is taken for them.
        if (leaves) break;
    }
    tape += "key Esc\n";
    dir.write("voice.tape", tape);

    std::string program = shellQuoted(SCRIPTROLLER_BINARY) + " --tape voice.tape --drive " +
                          shellQuoted("C=" + (dir.path() / "disk").string());
    if (run.voice) program += " --voice speech.wav";
    if (run.realTime) program += " --terminal";
    for (const std::string& option : run.options) program += " " + shellQuoted(option);
    // The full path avoids a shell's own time keyword, which lacks these options. Since stderr is
    // redirected inside this command, the diagnostics still reach the file when script(1) wraps
    // it.
    program = "/usr/bin/time -f '%e %U %S' -o time.txt " + program + " 2>stderr.txt";
    // The terminal host needs a terminal: script(1) gives it one.
    if (run.realTime) program = "script -qfec " + shellQuoted(program) + " /dev/null >/dev/null";
    Track track;
    track.status = std::stoi(runCommand("cd " + shellQuoted(dir.path().string()) + " && " + program + "; echo $?"));
    track.diagnostics = dir.read("stderr.txt");
    std::istringstream times(dir.read("time.txt"));
    double user = 0;
    double system = 0;
    // The order follows the -f format above: elapsed, user, system.
    times >> track.wallSeconds >> user >> system;
    track.cpuSeconds = user + system;

    const ScrollRuler ruler(SCRIPTROLLER_FONT_FILE, run.script);
    for (const double moment : moments) {
        // Must round as the tape did to find the file: 250 became 0.25 and turns back into
        // p250.pbm.
        const std::string name = "p" + std::to_string(std::lround(moment * 1000)) + ".pbm";
        const auto offset = ruler.offsetOf(dir.read(name));
        std::filesystem::remove(dir.path() / name);
        track.seconds.push_back(moment);
        // A picture that cannot be measured keeps an empty entry, so the three vectors stay the
        // same length.
        track.centre.push_back(offset ? std::optional<double>(ScrollRuler::centreLine(*offset)) : std::nullopt);
        track.spoken.push_back(run.recording.spokenLine(moment));
    }
    return track;
}

// Of an even count the upper middle value is taken, so 1, 2, 3, 4 gives 3. No values give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    for (double& value : values) value = std::abs(value);
    std::sort(values.begin(), values.end());
    // The nearest rank: for 10 values and fraction 0.75, ceil(7.5) = 8, less one is index 7, the
    // eighth smallest.
    const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

}  // namespace test

namespace test {

std::vector<double> absolute(std::vector<double> values) {
    for (double& value : values) value = std::abs(value);
    return values;
}

const Recording::Span& spanOfLine(const Recording& recording, int line) {
    // Starts from the first span, which is also the answer for a line never said, so the recording
    // needs at least one. The reference points into the recording, which has to outlive it.
    const Recording::Span* found = &recording.spans.front();
    for (const auto& span : recording.spans) {
        if (span.fromLine == line && span.toLine == line + 1) found = &span;
    }
    return *found;
}

}  // namespace test
