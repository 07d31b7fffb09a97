/*
 * Drives the program with tapes of keys and mouse states to check how the display starts, pauses,
 * changes speed, stands at the end and hands back to the editor. Each test fills a fresh folder
 * with a font and a setup, runs a script and a tape there, and then reads the screens, modes and
 * pictures the tape captured, or the poll times and final delay in the result. While the display
 * rolls it takes one key per band, so the number of Ins keys, which change nothing, decides the
 * band the next key lands on. A row is the editor's line number plus 10.
 */
#include <gtest/gtest.h>

#include "e2e/display_fixture.h"

namespace {

using display_test::Kind;

// Three lines of text from row 11; at draw size 2 a line is 21 bands.
const std::vector<std::string> threeLines{"first line of the script", "second line", "third line"};

// The copies are joined as they stand, so each tape line passed in has to bring its own newline; a
// count of 0 gives an empty text.
std::string repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// The font and the setup have to be in the folder before the program runs, so the constructor
// writes both. The numbers passed to setupFile are the draw size, the smoothing and the delay.
// With the default delay of 0, three lines roll to their end well within a tape's wait of 5000.
struct Prepared {
    test::TempDir dir;
    explicit Prepared(const std::string& setup = display_test::setupFile(2, 0, 0)) {
        dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
        dir.write("SETUP.DAT", setup);
    }
};

struct ExitCase {
    const char* name;
    std::vector<std::string> options;
    std::string tape;  // after F2; the editor's screen is captured after it
    const char* line;  // the editor's Line value afterwards
    // True for the cases that reach the end of the text, false for those that leave while the
    // display still rolls or pauses.
    bool fontKept;
};

// Every way out of the display and the line the editor comes back to.
class DisplayExit : public testing::TestWithParam<ExitCase> {};

// The captures come after the case's own keys, so they show the editor only if those keys really
// left the display; a tape that leaves it running fails on the mode or on the line.
TEST_P(DisplayExit, ReturnsToTheEditorAtTheRightLine) {
    const ExitCase& c = GetParam();
    Prepared prepared;
    const auto result = display_test::runScript(prepared.dir, {threeLines, 11, c.options, {}},
                                                "key F2\n" + c.tape + "screen s.txt\nmode m.txt\n");
    // A run that failed may not have written its captures, so the test stops here with the
    // diagnostics instead of reading them.
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    EXPECT_EQ(display_test::lineValue(prepared.dir.read("s.txt")), c.line);
    // Mode 11 is what the VGA display rolls in, so finding it here would mean the display is still
    // up.
    EXPECT_NE(prepared.dir.read("m.txt"), "11\n");
    EXPECT_EQ(result.fontKept, c.fontKept);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, DisplayExit,
    testing::Values(
        ExitCase{"esc_on_the_first_band", {}, "key Esc\n", "0001", false},
        ExitCase{"esc_while_the_second_line_rises", {}, repeat("key Ins\n", 25) + "key Esc\n", "0002", false},
        ExitCase{
            "esc_in_a_space_pause", {}, repeat("key Ins\n", 44) + "key Space\nwait 2000\nkey Esc\n", "0003", false},
        ExitCase{"esc_in_a_p_pause", {}, repeat("key Ins\n", 21) + "key p\nwait 2000\nkey Esc\n", "0002", false},
        // Had the second pause not waited, two seconds would roll to the end.
        ExitCase{
            "second_pause_waits_for_a_new_key", {}, "key Space\nkey x\nkey Space\nwait 2000\nkey Esc\n", "0001", false},
        ExitCase{"key_at_the_end_keeps_the_row", {}, "wait 5000\nkey a\n", "0001", true},
        ExitCase{"esc_at_the_end_keeps_the_row", {}, "wait 5000\nkey Esc\n", "0001", true},
        // Two seconds unpaused would reach the end, where Esc keeps row 11.
        // The buttons are let go before the key: a button still held when the
        // editor polls starts the display again.
        ExitCase{"esc_in_the_two_button_pause",
                 {},
                 repeat("key Ins\n", 21) + "mouse both\nkey Ins\nmouse none\nwait 2000\nkey Esc\n",
                 "0002",
                 false},
        ExitCase{"two_button_pause_ignores_other_keys",
                 {},
                 repeat("key Ins\n", 21) + "mouse both\nkey Ins\nwait 100\nmouse none\nkey a\nwait 2000\nkey Esc\n",
                 "0002",
                 false},
        ExitCase{"hercules_any_key_ends_the_two_button_pause",
                 {"--adapter", "hercules", "--", "h"},
                 repeat("key Ins\n", 11) + "mouse both\nkey Ins\nwait 2000\nmouse none\nkey a\n",
                 "0002",
                 false},
        ExitCase{"hercules_esc_while_scrolling",
                 {"--adapter", "hercules", "--", "h"},
                 repeat("key Ins\n", 23) + "key Esc\n",
                 "0003",
                 false},
        ExitCase{"cga_esc_in_a_space_pause",
                 {"--adapter", "cga"},
                 repeat("key Ins\n", 30) + "key Space\nkey Esc\n",
                 "0002",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows are the script from row 11 on, and currentRow is where the editor's cursor stands when
// the start key is pressed.
struct StartCase {
    const char* name;
    std::vector<std::string> rows;
    int currentRow;
    const char* startKey;
    const char* line;  // where Esc on the first band leaves the editor
};

class DisplayStart : public testing::TestWithParam<StartCase> {};

// Esc on the first band returns to the line that is rising, which at that moment is the line the
// display chose to start with, so the editor's Line value reveals the choice.
TEST_P(DisplayStart, ChoosesTheFirstLine) {
    const StartCase& c = GetParam();
    Prepared prepared;
    const auto result = display_test::runScript(prepared.dir, {c.rows, c.currentRow, {}, {}},
                                                std::string("key ") + c.startKey + "\nkey Esc\nscreen s.txt\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    EXPECT_EQ(display_test::lineValue(prepared.dir.read("s.txt")), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayStart,
    testing::Values(StartCase{"row_11_skips_leading_blank_rows", {"", "", "", "", "text"}, 11, "F2", "0005"},
                    StartCase{"row_12_is_used_even_when_blank", {"a", "", "c"}, 12, "F2", "0002"},
                    StartCase{"a_row_past_the_text_is_used", {"a", "b"}, 30, "F2", "0020"},
                    StartCase{"f3_starts_at_the_first_text", {"", "", "x", "y"}, 14, "F3", "0003"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayStart, EmptyScriptBeepsAndLeavesTheRow) {
    Prepared prepared;
    const auto result = display_test::runScript(prepared.dir, {{}, 15, {}, {}}, "key F2\nscreen s.txt\nmode m.txt\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    EXPECT_EQ(result.bells, 1);
    EXPECT_EQ(display_test::lineValue(prepared.dir.read("s.txt")), "0005");
    EXPECT_EQ(prepared.dir.read("m.txt"), "03\n");
    EXPECT_FALSE(result.fontKept);
}

struct StandCase {
    const char* name;
    std::vector<std::string> rows;
    int currentRow;
    int drawSize;
    // Begins at the starting row, not at the top of the script, and is empty when the draw size
    // draws nothing.
    std::vector<std::string> shown;  // the lines drawn, in order
};

// At the end of the text the picture stands with the last line at the bottom.
class DisplayStand : public testing::TestWithParam<StandCase> {};

// Two pictures a second of virtual time apart have to be identical, which shows that the display
// stands and does not roll on. Space then ends the stand, and the editor comes back to the row the
// display was started from, not to the last line shown.
TEST_P(DisplayStand, HoldsThePictureUntilAKey) {
    const StandCase& c = GetParam();
    Prepared prepared(display_test::setupFile(c.drawSize, 0, 0));
    const auto result = display_test::runScript(prepared.dir, {c.rows, c.currentRow, {}, {}},
                                                "key F2\nwait 5000\npicture p.pbm\nwait 1000\npicture q.pbm\n"
                                                "key Space\nmode m.txt\nscreen s.txt\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    // The model is told how many bands the picture has risen: all the bands of all the lines
    // shown, so 21 for one line at draw size 2. A negative draw size counts as 0 bands and is
    // never passed to bandsPerLine.
    const std::string expected = display_test::modelPicture(
        Kind::Vga, c.drawSize, display_test::testFontValues(), c.shown,
        c.drawSize < 0 ? 0 : display_test::bandsPerLine(Kind::Vga, c.drawSize) * static_cast<int>(c.shown.size()),
        true);
    EXPECT_EQ(display_test::pictureDifference(expected, prepared.dir.read("p.pbm")), "");
    EXPECT_EQ(prepared.dir.read("p.pbm"), prepared.dir.read("q.pbm"));
    EXPECT_EQ(prepared.dir.read("m.txt"), "03\n");
    EXPECT_EQ(display_test::lineValue(prepared.dir.read("s.txt")),
              std::string(4 - std::to_string(c.currentRow - 10).size(), '0') + std::to_string(c.currentRow - 10));
    EXPECT_TRUE(result.fontKept);
}

// Row 20 lies past a script of two lines, so a single empty line rises and the stand is blank.
INSTANTIATE_TEST_SUITE_P(Ends, DisplayStand,
                         testing::Values(StandCase{"one_line_rises_once", {"only line"}, 11, 2, {"only line"}},
                                         StandCase{"whole_script_size_3", threeLines, 11, 3, threeLines},
                                         StandCase{"blank_row_past_the_text_stands_empty", {"a", "b"}, 20, 2, {""}},
                                         StandCase{"negative_draw_size_draws_nothing", threeLines, 11, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayStand, AButtonEndsItAfterThreeHundredUnits) {
    Prepared prepared;
    const auto result = display_test::runScript(prepared.dir, {{"only line"}, 11, {}, {}},
                                                "key F2\nwait 5000\nmouse right\nwait 1\nmode m.txt\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    // The button is still held when the editor polls it, so the display
    // starts again: from the stand's last key poll to the new first band lie
    // 300 units and four polls (that key poll, the stand's, the editor's and
    // the band's mouse polls).
    EXPECT_EQ(prepared.dir.read("m.txt"), "11\n");
    // The gap below needs two recorded polls; with fewer, stepping back from the last would leave
    // the vector.
    ASSERT_GE(result.displayPollsNs.size(), 2u);
    const auto last = result.displayPollsNs.end() - 1;
    EXPECT_EQ(*last - *(last - 1), 4 * display_test::pollNs + display_test::delayNs(Kind::Vga, 300));
    EXPECT_TRUE(result.fontKept);
}

struct SpeedCase {
    const char* name;
    Kind kind;
    std::vector<std::string> options;
    std::string setup;
    // A band without a speed key is written "none" and sent as Ins, so that the band still takes
    // one key; "-" is sent as the minus key and slows the display.
    std::vector<std::string> keys;  // one per band from the first, "-" for none
    // Whole units, as the wait is rounded, while finalDelay keeps the fraction.
    std::vector<int> delays;        // the delay in units each of those bands waits
    // Has to repeat the smoothing given in setup, since the expected times are worked out from
    // this field.
    int smoothing;
    double finalDelay;
};

// The delay a band waits shows in the time to the next band's poll.
class DisplaySpeed : public testing::TestWithParam<SpeedCase> {};

// Esc follows the last key and ends the roll one band after the bands that are measured. A key
// acts on the band that takes it, so the first delay expected already includes the first key's
// step.
TEST_P(DisplaySpeed, EachBandWaitsTheDelayItSet) {
    const SpeedCase& c = GetParam();
    Prepared prepared(c.setup);
    std::string tape = "key F2\n";
    for (const std::string& key : c.keys) tape += key == "none" ? "key Ins\n" : "key " + key + "\n";
    tape += "key Esc\n";
    const auto result = display_test::runScript(prepared.dir, {threeLines, 11, c.options, {}}, tape);
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    // Each delay is measured as the gap between two successive polls, so n delays need n + 1
    // polls.
    ASSERT_GE(result.displayPollsNs.size(), c.delays.size() + 1);
    const int perLine = display_test::bandsPerLine(c.kind, 2);
    for (std::size_t band = 0; band < c.delays.size(); ++band) {
        // The index counts from 0, so with 21 bands a line the band at index 20 is the one that
        // ends the first line.
        const bool lineEnd = static_cast<int>(band + 1) % perLine == 0;
        // Hercules smooths after every band, the other adapters only once a line is complete. With
        // smoothing 7 on VGA, 23 bands contain one such wait, after band 21.
        const std::int64_t smoothing =
            (c.kind == Kind::Hercules || lineEnd) ? display_test::delayNs(c.kind, c.smoothing) : 0;
        // A band polls twice, waits its delay and copies the picture up. Unit and copy times
        // depend on the adapter, so the comparison is exact to the nanosecond only with the case's
        // own kind.
        const std::int64_t expected = 2 * display_test::pollNs + display_test::delayNs(c.kind, c.delays[band]) +
                                      display_test::copyNs(c.kind) + smoothing;
        EXPECT_EQ(result.displayPollsNs[band + 1] - result.displayPollsNs[band], expected) << "band " << band + 1;
    }
    // The delay reached with the keys outlasts the display and becomes the program's default.
    EXPECT_EQ(result.defaultDelay, c.finalDelay);
}

// A step is 5 units and the delay stays between 0 and 500, so keys pressed at a bound change
// nothing. For the rounding, 2.5 waits 2 units, one step more makes 7.5, which waits 8, and the
// next makes 12.5, which waits 12: halves go to the even number, and the steps add to the
// unrounded value.
INSTANTIATE_TEST_SUITE_P(Keys, DisplaySpeed,
                         testing::Values(SpeedCase{"plus_at_zero_stays_zero",
                                                   Kind::Vga,
                                                   {},
                                                   display_test::setupFile(2, 0, 0),
                                                   {"+", "=", "Up"},
                                                   {0, 0, 0},
                                                   0,
                                                   0},
                                         SpeedCase{"minus_at_500_stays_500",
                                                   Kind::Vga,
                                                   {},
                                                   display_test::setupFile(2, 0, 500),
                                                   {"-", "_", "Down"},
                                                   {500, 500, 500},
                                                   0,
                                                   500},
                                         SpeedCase{"every_slower_key_adds_a_step",
                                                   Kind::Vga,
                                                   {},
                                                   display_test::setupFile(2, 0, 0),
                                                   {"-", "_", "Left", "Down", "none"},
                                                   {5, 10, 15, 20, 20},
                                                   0,
                                                   20},
                                         SpeedCase{"every_faster_key_takes_a_step",
                                                   Kind::Vga,
                                                   {},
                                                   display_test::setupFile(2, 0, 100),
                                                   {"+", "=", "Up", "Right"},
                                                   {95, 90, 85, 80},
                                                   0,
                                                   80},
                                         SpeedCase{"home_and_end_jump_to_the_bounds",
                                                   Kind::Vga,
                                                   {},
                                                   display_test::setupFile(2, 0, 250),
                                                   {"Home", "End", "+"},
                                                   {0, 500, 495},
                                                   0,
                                                   495},
                                         SpeedCase{"halves_round_to_even",
                                                   Kind::Vga,
                                                   {},
                                                   display_test::setupFile(2, 0, 2.5),
                                                   {"none", "-", "-"},
                                                   {2, 8, 12},
                                                   0,
                                                   12.5},
                                         SpeedCase{"smoothing_after_each_line",
                                                   Kind::Vga,
                                                   {},
                                                   display_test::setupFile(2, 7, 3),
                                                   std::vector<std::string>(23, "none"),
                                                   std::vector<int>(23, 3),
                                                   7,
                                                   3},
                                         SpeedCase{"ega_delays_follow_its_line_rate",
                                                   Kind::Ega,
                                                   {"--adapter", "ega"},
                                                   display_test::setupFile(2, 4, 10),
                                                   {"-", "none"},
                                                   {15, 15},
                                                   4,
                                                   15},
                                         SpeedCase{"cga_smoothing_after_each_line",
                                                   Kind::Cga,
                                                   {"--adapter", "cga"},
                                                   display_test::setupFile(1, 6, 0),
                                                   std::vector<std::string>(22, "none"),
                                                   std::vector<int>(22, 0),
                                                   6,
                                                   0},
                                         SpeedCase{"hercules_smoothing_after_each_band",
                                                   Kind::Hercules,
                                                   {"--adapter", "hercules", "--", "h"},
                                                   display_test::setupFile(2, 5, 20),
                                                   {"none", "+", "none"},
                                                   {20, 15, 15},
                                                   5,
                                                   15}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
    const char* name;
    double startDelay;
    const char* click;  // the button that ends the two-button pause
    double finalDelay;
};

// Both buttons cancel each other except at a bound; the click that ends the
// pause still counts at the next band.
class DisplayButtons : public testing::TestWithParam<ButtonCase> {};

// Only the final delay is checked, so every button press the display counts shows up in it as a
// step of 5.
TEST_P(DisplayButtons, PauseThenClick) {
    const ButtonCase& c = GetParam();
    Prepared prepared(display_test::setupFile(2, 0, c.startDelay));
    // The buttons are released between the pause and the click so that the click is a press of its
    // own, and again before Esc, because a button still held when the editor polls would start the
    // display anew.
    const std::string tape = std::string("key F2\nmouse both\nkey Ins\nmouse none\nkey Ins\nwait 10\n") + "mouse " +
                             c.click + "\nkey Ins\nmouse none\nkey Ins\nkey Esc\n";
    const auto result = display_test::runScript(prepared.dir, {threeLines, 11, {}, {}}, tape);
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    EXPECT_EQ(result.defaultDelay, c.finalDelay);
}

// The results depend on the slower step being taken before the faster one when both buttons are
// down. From 0 that gives 5 and back to 0, and the left click makes 5. From 100 it gives 105 and
// 100, and the right click makes 95. From 500 the slower step is lost at the bound, the faster one
// gives 495, and the right click makes 490.
INSTANTIATE_TEST_SUITE_P(Buttons, DisplayButtons,
                         testing::Values(ButtonCase{"from_0_left_click_slows", 0, "left", 5},
                                         ButtonCase{"from_100_right_click_speeds", 100, "right", 95},
                                         ButtonCase{"from_500_both_lose_a_step_at_the_bound", 500, "right", 490}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
