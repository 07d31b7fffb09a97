// The tape's state event: the same report as /api/state with the machine's
// clock, in the editor and while the display rolls; its time estimate
// against the virtual clock the display really takes.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cmath>
#include <string>

#include "support/tape_run.h"

namespace {

namespace json = boost::json;

// A report that does not parse is recorded as a failure and comes back as an empty object, so a
// caller's next at() throws instead of comparing against leftovers.
json::object readState(const test::TempDir& dir, const std::string& name) {
    const std::string text = dir.read(name);
    EXPECT_EQ(text.back(), '\n');
    boost::system::error_code error;
    json::value value = json::parse(text, error);
    EXPECT_FALSE(error) << text;
    return error ? json::object{} : value.as_object();
}

// Converts instead of asking for a stored double, because a whole number such as 0 may be parsed
// as an integer. A null value throws, so fields that can be null are tested with is_null first.
double number(const json::object& state, const char* name) { return json::value_to<double>(state.at(name)); }

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Three lines, six words; at draw size 2 the display draws 21 bands a line.
const std::string script = "text one two three\nkey Enter\ntext four five\nkey Enter\ntext six\n";

TEST(StateTape, InTheEditorReportsTheLineThePositionAndTheScript) {
    const test::TempDir dir;
    // Both reports come from one run: the first with the cursor still behind the last typed word,
    // the second after F1 has opened the help.
    const auto result = test::runTape(dir, script + "state editor.json\nkey F1\nstate help.json\nquit\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    const json::object editor = readState(dir, "editor.json");
    EXPECT_EQ(editor.at("screen"), "editor");
    EXPECT_EQ(editor.at("line"), 3);
    // Positions count from 1: after the three letters of "six" the cursor stands at 4.
    EXPECT_EQ(editor.at("pos"), 4);
    EXPECT_EQ(editor.at("textLines"), 3);
    EXPECT_EQ(editor.at("file"), "UNTITLED.TXT");
    // There is no SETUP.DAT in the directory, so delay, draw size and smoothing are the program's
    // defaults.
    EXPECT_EQ(editor.at("delay"), 0);
    EXPECT_EQ(editor.at("drawSize"), 2);
    EXPECT_EQ(editor.at("smoothing"), 10);
    EXPECT_EQ(editor.at("paused"), false);
    EXPECT_EQ(editor.at("bands"), 0);
    // No display has started, so both times are null rather than 0, while the words a minute are
    // already worked out from the text.
    EXPECT_TRUE(editor.at("rollSeconds").is_null());
    EXPECT_TRUE(editor.at("remainingSeconds").is_null());
    EXPECT_GT(number(editor, "wpm"), 0);
    EXPECT_GT(number(editor, "clockMs"), 0);
    EXPECT_EQ(readState(dir, "help.json").at("screen"), "help");
}

TEST(StateTape, NamesEveryScreenAndTheBoxOverTheEditor) {
    const struct {
        const char* keys;
        const char* screen;
    } rows[] = {{"Alt+F", "find"}, {"Alt+C", "config"}, {"F10", "save"}, {"F5", "load"}, {"Esc", "dialog"}};
    // Each key gets a program of its own, so no screen is reached from another one.
    for (const auto& row : rows) {
        const test::TempDir dir;
        const auto result = test::runTape(dir, std::string("key ") + row.keys + "\nstate s.json\nquit\n");
        ASSERT_EQ(result.status, 0) << result.diagnostics;
        EXPECT_EQ(readState(dir, "s.json").at("screen"), row.screen) << row.keys;
    }
}

// The estimate made on the first band is the time the display then takes
// until its last line is in (each band's poll costs the virtual clock 10 us).
TEST(StateTape, TheTimeLeftIsTheTimeTheDisplayTakes) {
    // The last number is the count of bands for the whole script: 3 lines of 21 make 63. Hercules
    // needs only 33, which is 11 a line, although the file below asks for draw size 2.
    for (const auto& [name, options, bands] : {std::tuple{"vga", std::vector<std::string>{}, 63},
                                               std::tuple{"hercules", std::vector<std::string>{"--", "h"}, 33},
                                               std::tuple{"cga", std::vector<std::string>{"--", "c"}, 63}}) {
        const test::TempDir dir;
        dir.write("SETUP.DAT", " 2             25            50 \r\n");
        // The first report is taken at band 1 and each "wait 0" lets one more band be drawn. As
        // many waits as bands is therefore one more than the 62 steps from band 1 to 63, enough to
        // find the display standing at its end.
        const std::string tape =
            script + "key F3\nstate first.json\n" + repeated("wait 0\n", bands) + "state end.json\nquit\n";
        const auto result = test::runTape(dir, tape, options);
        ASSERT_EQ(result.status, 0) << name << result.diagnostics;
        const json::object first = readState(dir, "first.json");
        const json::object end = readState(dir, "end.json");
        EXPECT_EQ(first.at("screen"), "display") << name;
        EXPECT_EQ(first.at("line"), 1) << name;
        EXPECT_EQ(first.at("bands"), 1) << name;
        EXPECT_EQ(first.at("delay"), 50) << name;
        EXPECT_EQ(end.at("atEnd"), true) << name;
        EXPECT_EQ(end.at("line"), 3) << name;
        EXPECT_EQ(end.at("bands"), bands) << name;
        EXPECT_EQ(number(end, "remainingSeconds"), 0) << name;
        // Measured on the machine's clock, so the speed of the computer running the test has no
        // part in it. The pace check below is the same as 360 / taken: if the roll took 6 seconds,
        // the three lines would take 2 seconds each and two words a line would give 60 words a
        // minute.
        const double taken = (number(end, "clockMs") - number(first, "clockMs")) / 1000.0;
        EXPECT_NEAR(number(first, "remainingSeconds"), taken, 0.002) << name;
        EXPECT_NEAR(number(end, "rollSeconds") - number(first, "rollSeconds"), taken, 0.002) << name;
        // Six words on three lines, at the pace the display really kept.
        EXPECT_NEAR(number(first, "wpm"), 2.0 * 60.0 / (taken / 3.0), 1.0) << name;
    }
}

TEST(StateTape, APauseIsReportedAndTheBandsStandStill) {
    const test::TempDir dir;
    const auto result = test::runTape(dir, script + "key F3\n" + repeated("wait 0\n", 25) +
                                               "key Space\nstate paused.json\nwait 3000\nstate later.json\n"
                                               "key x\nwait 0\nstate rolling.json\nquit\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    const json::object paused = readState(dir, "paused.json");
    const json::object later = readState(dir, "later.json");
    EXPECT_EQ(paused.at("paused"), true);
    EXPECT_EQ(paused.at("bands"), 26);
    EXPECT_EQ(paused.at("line"), 2);
    EXPECT_EQ(later.at("bands"), 26);
    // The estimate must be exactly the same after three seconds of pause, while the time since the
    // roll began goes on counting through it.
    EXPECT_EQ(later.at("remainingSeconds"), paused.at("remainingSeconds"));
    EXPECT_NEAR(number(later, "rollSeconds") - number(paused, "rollSeconds"), 3.0, 0.01);
    EXPECT_EQ(readState(dir, "rolling.json").at("paused"), false);
}

TEST(StateTape, ADrawSizeThatNeverFinishesALineHasNoTimeLeft) {
    const test::TempDir dir;
    // Draw size 0 moves nothing forward, so no line is ever completed. The time left is then null,
    // but the speed is reported as the number 0.
    dir.write("SETUP.DAT", " 0             10            0 \r\n");
    const auto result = test::runTape(dir, script + "key F3\nwait 0\nstate s.json\nquit\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    const json::object state = readState(dir, "s.json");
    EXPECT_EQ(state.at("screen"), "display");
    EXPECT_TRUE(state.at("remainingSeconds").is_null());
    EXPECT_EQ(state.at("wpm"), 0);
}

// In the editor the preview is the cursor's line with three lines before it
// and five after, within the text, each without its trailing spaces.
TEST(StateTape, ThePreviewHoldsTheLinesAroundTheCursorsLine) {
    std::string twelve;
    // Three spaces end each typed line, and the expected preview has none, so trimming is tested
    // in each row.
    for (int line = 1; line <= 12; ++line) twelve += "text line " + std::to_string(line) + "   \nkey Enter\n";
    const struct {
        const char* name;
        const char* keys;  // from the first line
        int first;
        int mark;
        int last;
    } rows[] = {
        {"the first line", "", 1, 1, 6},
        {"in the middle", "key Down\nkey Down\nkey Down\nkey Down\nkey Down\n", 3, 6, 11},
        {"the last line with text", "key Ctrl+End\n", 9, 12, 12},
        {"a blank line past the text", "key Ctrl+End\nkey Down\nkey Down\n", 11, 14, 14},
    };
    for (const auto& row : rows) {
        const test::TempDir dir;
        const auto result = test::runTape(dir, twelve + "key Ctrl+Home\n" + row.keys + "state s.json\nquit\n");
        ASSERT_EQ(result.status, 0) << row.name << result.diagnostics;
        const json::object state = readState(dir, "s.json");
        ASSERT_TRUE(state.contains("preview")) << row.name;
        const json::object& preview = state.at("preview").as_object();
        EXPECT_EQ(state.at("line"), row.mark) << row.name;
        EXPECT_EQ(preview.at("mark"), row.mark) << row.name;
        EXPECT_EQ(preview.at("first"), row.first) << row.name;
        json::array expected;
        for (int line = row.first; line <= row.last; ++line) {
            // Lines past the twelfth hold no text and are expected as empty strings, not left out.
            expected.emplace_back(line <= 12 ? "line " + std::to_string(line) : std::string());
        }
        EXPECT_EQ(preview.at("lines"), expected) << row.name;
    }
}

// While the display rolls the preview marks the reading line, which the line
// being drawn at the bottom of the screen runs ahead of.
TEST(StateTape, WhileRollingThePreviewMarksTheReadingLine) {
    std::string thirty;
    for (int line = 1; line <= 30; ++line) thirty += "text line " + std::to_string(line) + "\nkey Enter\n";
    const test::TempDir dir;
    const auto result =
        test::runTape(dir, thirty + "key F3\n" + repeated("wait 0\n", 21 * 12) + "state s.json\nquit\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    const json::object state = readState(dir, "s.json");
    ASSERT_EQ(state.at("screen"), "display");
    // Checked first because as_int64 is only valid on an integer.
    ASSERT_TRUE(state.at("readingLine").is_int64());
    const auto reading = state.at("readingLine").as_int64();
    EXPECT_LT(reading, state.at("line").as_int64());
    const json::object& preview = state.at("preview").as_object();
    EXPECT_EQ(preview.at("mark"), reading);
    EXPECT_EQ(preview.at("first"), reading - 3);
    const json::array& lines = preview.at("lines").as_array();
    // Three lines before the mark, the mark and five after make 9, which puts the reading line at
    // index 3. This needs a reading line from 4 to 25, or the edges of the thirty lines would cut
    // the preview short.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(json::value_to<std::string>(lines[3]), "line " + std::to_string(reading));
}

// The speed at every delay the speed keys reach, the present one among them.
TEST(StateTape, TheWordsAMinuteOfEachDelayHoldThePresentOne) {
    for (const int delay : {0, 50, 500}) {
        const test::TempDir dir;
        dir.write("SETUP.DAT", " 2             10            " + std::to_string(delay) + " \r\n");
        const auto result = test::runTape(dir, script + "state s.json\nquit\n");
        ASSERT_EQ(result.status, 0) << result.diagnostics;
        const json::object state = readState(dir, "s.json");
        const json::array& speeds = state.at("wpmByDelay").as_array();
        // Delays run from 0 to 500 in steps of 5, which is 101 entries. Entry i belongs to delay i
        // * 5, so a delay of 50 is found at index 10.
        ASSERT_EQ(speeds.size(), 101u);
        EXPECT_EQ(speeds[static_cast<std::size_t>(delay / 5)], state.at("wpm")) << "delay " << delay;
        for (std::size_t i = 1; i < speeds.size(); ++i) {
            // Neighbours may be equal, but a longer delay must not give a higher speed. The
            // comparison of the two ends after the loop rules out a table that is flat throughout.
            EXPECT_LE(json::value_to<double>(speeds[i]), json::value_to<double>(speeds[i - 1])) << "delay " << i * 5;
        }
        EXPECT_LT(json::value_to<double>(speeds.back()), json::value_to<double>(speeds.front()));
    }
}

TEST(StateTape, AFileThatCannotBeWrittenStopsTheTape) {
    const test::TempDir dir;
    // The fresh directory has no "missing" inside it, so the report cannot be created there. The
    // run must end with status 2 and name the tape line instead of going on without the file.
    const auto result = test::runTape(dir, "state missing/s.json\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.messages().find("tape line 1: cannot write"), std::string::npos) << result.diagnostics;
    const auto noName = test::runTape(dir, "state\n");
    EXPECT_EQ(noName.status, 2);
    EXPECT_NE(noName.messages().find("state needs a file name"), std::string::npos) << noName.diagnostics;
}

}  // namespace
