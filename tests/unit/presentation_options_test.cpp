/*
 * Checks how command line arguments become host options, and how those become the steering of the
 * program. parseHostOptions returns a variant, either the options or a usage error with a message,
 * so success and refusal are told apart by the type it holds. A table covers the presentation
 * switches; separate tests cover refused values, the display number, the help texts and the
 * run-out, which also depends on whether a voice is followed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/host_options.h"

namespace {

using host::TerminalGraphicsChoice;

struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    bool glide;
    bool marker;
    TerminalGraphicsChoice graphics;
    std::string tail;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing row by its name
// instead of dumping its bytes.
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

class PresentationOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(PresentationOptions, Parse) {
    const OptionsCase& c = GetParam();
    const auto parsed = host::parseHostOptions(c.arguments);
    // An ASSERT, because std::get on the wrong alternative would throw and hide the reason for the
    // failure.
    ASSERT_TRUE(std::holds_alternative<host::HostOptions>(parsed));
    const auto& options = std::get<host::HostOptions>(parsed);
    EXPECT_EQ(options.glide, c.glide);
    EXPECT_EQ(options.marker, c.marker);
    EXPECT_EQ(options.terminalGraphics, c.graphics);
    EXPECT_EQ(options.commandTail, c.tail);
}

// The first row fixes the defaults, and the others change only what their arguments name. A
// repeated option takes its last value, and what follows a bare -- goes to the command tail, as
// the e in the last row does.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, PresentationOptions,
    testing::Values(
        OptionsCase{"defaults_glide_no_marker_detect", {}, true, false, TerminalGraphicsChoice::Detect, ""},
        OptionsCase{"no_glide", {"--no-glide"}, false, false, TerminalGraphicsChoice::Detect, ""},
        OptionsCase{"marker", {"--marker"}, true, true, TerminalGraphicsChoice::Detect, ""},
        OptionsCase{"sixel", {"--terminal-graphics", "sixel"}, true, false, TerminalGraphicsChoice::Sixel, ""},
        OptionsCase{"kitty", {"--terminal-graphics", "kitty"}, true, false, TerminalGraphicsChoice::Kitty, ""},
        OptionsCase{"braille", {"--terminal-graphics", "braille"}, true, false, TerminalGraphicsChoice::Braille, ""},
        OptionsCase{"the_last_choice_wins",
                    {"--terminal-graphics", "kitty", "--terminal-graphics", "sixel"},
                    true,
                    false,
                    TerminalGraphicsChoice::Sixel,
                    ""},
        OptionsCase{"all_with_a_tail",
                    {"--marker", "--no-glide", "--terminal-graphics", "braille", "--", "e"},
                    false,
                    true,
                    TerminalGraphicsChoice::Braille,
                    "e"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message has to point at the mistake: an unknown value is quoted, while a missing one can
// only be reported by the name of its option.
TEST(PresentationOptions, BadTerminalGraphicsNameTheFault) {
    const auto unknown = host::parseHostOptions({"--terminal-graphics", "ascii"});
    ASSERT_TRUE(std::holds_alternative<host::UsageError>(unknown));
    EXPECT_NE(std::get<host::UsageError>(unknown).message.find("'ascii'"), std::string::npos);
    const auto missing = host::parseHostOptions({"--terminal-graphics"});
    ASSERT_TRUE(std::holds_alternative<host::UsageError>(missing));
    EXPECT_NE(std::get<host::UsageError>(missing).message.find("--terminal-graphics"), std::string::npos);
    // Case matters, as for the other option values.
    EXPECT_TRUE(std::holds_alternative<host::UsageError>(host::parseHostOptions({"--terminal-graphics", "Sixel"})));
}

TEST(PresentationOptions, TheDisplayIsAMonitorsNumberFromOne) {
    EXPECT_EQ(std::get<host::HostOptions>(host::parseHostOptions({})).display, 1);
    EXPECT_EQ(std::get<host::HostOptions>(host::parseHostOptions({"--display", "2"})).display, 2);
    // Values just outside the range are refused, 0 below and 65 above, and so is a number with
    // something after its digits, such as 2x, rather than being read as 2.
    for (const char* bad : {"0", "-1", "65", "2x", ""}) {
        EXPECT_TRUE(std::holds_alternative<host::UsageError>(host::parseHostOptions({"--display", bad}))) << bad;
    }
}

// The help and the usage text are separate strings, so an option has to be added to both.
TEST(PresentationOptions, TheHelpNamesThem) {
    const std::string help = host::helpText();
    for (const char* option : {"--no-glide", "--marker", "--terminal-graphics", "--display"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(host::usageText().find(option), std::string::npos) << option;
    }
}

}  // namespace

namespace {

// The run-out is on while a voice is followed unless the command line says
// otherwise, off without one unless asked for; the countdown as given.
TEST(SteeringOptions, RunOutFollowsTheVoiceUnlessSaid) {
    // When both switches are given the later one wins, so --run-out followed by --no-run-out is
    // off. The countdown is 0 unless given and leaves the run-out alone: with 7 and no voice it
    // stays off.
    const struct {
        std::vector<std::string> arguments;
        bool followsVoice;
        bool runOut;
        int countdown;
    } rows[] = {
        {{}, false, false, 0},
        {{}, true, true, 0},
        {{"--run-out"}, false, true, 0},
        {{"--no-run-out"}, true, false, 0},
        {{"--run-out", "--no-run-out"}, false, false, 0},
        {{"--countdown", "7"}, false, false, 7},
        {{"--countdown", "30", "--run-out"}, true, true, 30},
    };
    for (const auto& row : rows) {
        const auto parsed = host::parseHostOptions(row.arguments);
        ASSERT_TRUE(std::holds_alternative<host::HostOptions>(parsed));
        // The arguments alone cannot settle the run-out, since whether a voice is followed is
        // passed in separately. steeringFor brings the two together.
        const program::Steering steering = host::steeringFor(std::get<host::HostOptions>(parsed), row.followsVoice);
        EXPECT_EQ(steering.runOut, row.runOut) << testing::PrintToString(row.arguments) << row.followsVoice;
        EXPECT_EQ(steering.countdownSeconds, row.countdown) << testing::PrintToString(row.arguments);
    }
}

}  // namespace
