/*
 * Plays key tapes against the program and checks the configuration dialog by its characters,
 * attributes, cursor and the SETUP.DAT it leaves behind. The expected dialogs are committed
 * screens: one test compares the freshly opened dialog as it stands on each adapter, while the key
 * cases first write their three values over the same screen. Leaving the dialog is judged against
 * the editor screen captured earlier in the same run. Each run has its own temporary directory, so
 * a settings file is there only if the case put it there or the program wrote it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/adapter_cases.h"
#include "support/golden_screen.h"
#include "support/tape_run.h"

namespace {

// Draw size, smoothing and delay start their fields at bytes 0, 14 and 28: 3 + 11 = 14, then 14 +
// 4 + 10 = 28. The padding shrinks as a number grows, so fastestLine has 9 spaces where this has
// 10. The file is compared byte for byte, so the spacing counts.
const std::string defaultsLine = " 2 " + std::string(11, ' ') + " 10 " + std::string(10, ' ') + " 0 \r\n";
const std::string fastestLine = " 3 " + std::string(11, ' ') + " 100 " + std::string(9, ' ') + " 500 \r\n";

struct DialogCase {
    const char* name;
    std::vector<std::string> options;
    std::optional<std::string> setupBefore;  // SETUP.DAT at start, if any
    // Joined between two other pieces of tape, so a non-empty value must end with a newline.
    std::string keys;                        // tape lines after Alt+C opens the dialog
    const char* smoothing;                   // the values the dialog shows at the end
    const char* drawSize;
    const char* delay;
    std::optional<std::string> setupAfter;  // nullopt: SETUP.DAT as it was
};

// Draw size is fixed at 2. The spacing differs from what S writes, so a file left alone can be
// told from one saved again with the same values.
std::string setupWith(const char* smoothing, const char* delay) {
    return std::string(" 2              ") + smoothing + "         " + delay + "\r\n";
}

const std::vector<std::string> hercules{"--adapter", "hercules"};

// The committed dialog shows the defaults over a new script's editor. On
// Hercules it shows draw size 4; a plain monochrome adapter runs as one.
std::string goldenDialog(const std::vector<std::string>& options) {
    // The whole option list is compared, so a monochrome case with one more option would be held
    // against the colour screen.
    const bool monochrome = options == hercules || options == std::vector<std::string>{"--adapter", "mda"};
    return monochrome ? "config_dialog_hercules" : "config_dialog";
}

class ConfigDialogScreen : public testing::TestWithParam<test::AdapterCase> {};

TEST_P(ConfigDialogScreen, MatchesTheCommittedScreen) {
    test::TempDir dir;
    const auto result = test::runTape(dir, "key Alt+C\nscreen d.txt\nattrs da.txt\n", GetParam().options);
    ASSERT_EQ(result.status, 0) << result.messages();
    test::expectGoldenScreen(goldenDialog(GetParam().options), dir.read("d.txt"), dir.read("da.txt"));
}

INSTANTIATE_TEST_SUITE_P(Adapters, ConfigDialogScreen, testing::ValuesIn(test::everyAdapter()), test::adapterName);

class ConfigDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(ConfigDialog, ShowsChangesAndSavesTheValues) {
    const DialogCase& c = GetParam();
    test::TempDir dir;
    if (c.setupBefore) dir.write("SETUP.DAT", *c.setupBefore);
    const auto result =
        test::runTape(dir, "key Alt+C\n" + c.keys + "screen d.txt\nattrs da.txt\ncursor c.txt\n", c.options);
    ASSERT_EQ(result.status, 0) << result.messages();

    // The dialog as committed, with the values this case leaves it showing.
    test::ExpectedScreen expected = test::goldenScreen(goldenDialog(c.options));
    // Rows and columns count from 1: the label "Smoothing Factor = " fills columns 26 to 44 of row
    // 4, so its value starts at 45. The committed screen holds the defaults, and these writes
    // replace them in both the text and the attributes expected.
    expected.put(4, 45, 15, c.smoothing).put(5, 45, 15, c.drawSize).put(6, 45, 15, c.delay);
    EXPECT_TRUE(dir.read("d.txt") == expected.screenText())
        << test::firstDifference(expected.screenText(), dir.read("d.txt"));
    EXPECT_TRUE(dir.read("da.txt") == expected.attrsText())
        << test::firstDifference(expected.attrsText(), dir.read("da.txt"));
    // Only the position and the hidden state are compared; the eleven characters stop before the
    // cursor's shape.
    EXPECT_EQ(dir.read("c.txt").substr(0, 11), "1 1 hidden ");

    // With neither value set, the file must not exist at all: opening the dialog or changing
    // values without saving creates nothing.
    const std::optional<std::string> file = c.setupAfter ? c.setupAfter : c.setupBefore;
    if (file) {
        EXPECT_EQ(dir.read("SETUP.DAT"), *file);
    } else {
        EXPECT_FALSE(dir.exists("SETUP.DAT"));
    }
}

// Smoothing moves by 1 within 0 to 100 and delay by 5 within 0 to 500, both wrapping at the ends.
// Eleven minus keys from 10 therefore give 100: ten reach 0 and the eleventh wraps. Cases that
// press Esc or S open the dialog again, because the captures that follow expect it on the screen.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigDialog,
    testing::Values(
        DialogCase{"opens_with_the_defaults", {}, std::nullopt, "", "010", "2", "000", std::nullopt},
        DialogCase{"draw_size_keys", {}, std::nullopt, "key 3\n", "010", "3", "000", std::nullopt},
        DialogCase{"draw_size_last_key_wins", {}, std::nullopt, "key 3 1\n", "010", "1", "000", std::nullopt},
        DialogCase{"plus_and_equals_add", {}, std::nullopt, "key + =\n", "012", "2", "000", std::nullopt},
        DialogCase{"minus_and_underscore_take", {}, std::nullopt, "key - _\n", "008", "2", "000", std::nullopt},
        DialogCase{"smoothing_wraps_up_to_zero", {}, setupWith("100", "0"), "key +\n", "000", "2", "000", std::nullopt},
        DialogCase{"smoothing_wraps_down_to_100", {}, setupWith("0", "0"), "key -\n", "100", "2", "000", std::nullopt},
        DialogCase{"delay_wraps_up_to_zero", {}, setupWith("10", "500"), "key >\n", "010", "2", "000", std::nullopt},
        DialogCase{"delay_wraps_down_to_500", {}, std::nullopt, "key <\n", "010", "2", "500", std::nullopt},
        DialogCase{"delay_reaches_500", {}, setupWith("10", "495"), "key .\n", "010", "2", "500", std::nullopt},
        DialogCase{"comma_and_period_step", {}, std::nullopt, "key . . ,\n", "010", "2", "005", std::nullopt},
        DialogCase{"other_keys_change_nothing",
                   {},
                   std::nullopt,
                   "key x Enter F1 Up Space 4 0\n",
                   "010",
                   "2",
                   "000",
                   std::nullopt},
        DialogCase{"esc_puts_every_value_back",
                   {},
                   std::nullopt,
                   "key + + + 3 >\nkey Esc\nkey Alt+C\n",
                   "010",
                   "2",
                   "000",
                   std::nullopt},
        DialogCase{"esc_leaves_the_file_alone",
                   {},
                   setupWith("20", "15"),
                   "key + <\nkey Esc\nkey Alt+C\n",
                   "020",
                   "2",
                   "015",
                   std::nullopt},
        DialogCase{"s_saves_the_defaults", {}, std::nullopt, "key S\nkey Alt+C\n", "010", "2", "000", defaultsLine},
        DialogCase{"lower_s_saves_and_keeps",
                   {},
                   std::nullopt,
                   "key 3\nkey < s\nkey Alt+C\n",
                   "010",
                   "3",
                   "500",
                   " 3 " + std::string(11, ' ') + " 10 " + std::string(10, ' ') + " 500 \r\n"},
        DialogCase{"largest_values_make_35_bytes",
                   {},
                   std::nullopt,
                   "key 3 - - - - - - - - - - -\nkey <\nkey S\nkey Alt+C\n",
                   "100",
                   "3",
                   "500",
                   fastestLine},
        DialogCase{"load_with_commas", {}, std::string("3,20,15\r\n"), "", "020", "3", "015", std::nullopt},
        DialogCase{"saved_file_loads_back", {}, defaultsLine, "key S\nkey Alt+C\n", "010", "2", "000", defaultsLine},
        DialogCase{"hercules_shows_4", hercules, std::nullopt, "", "010", "4", "000", std::nullopt},
        DialogCase{"hercules_keeps_4_after_1", hercules, std::nullopt, "key 1\n", "010", "4", "000", std::nullopt},
        DialogCase{"hercules_stores_4", hercules, std::nullopt, "key 1\nkey S\nkey Alt+C\n", "010", "4", "000",
                   " 4 " + std::string(11, ' ') + " 10 " + std::string(10, ' ') + " 0 \r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    const char* keys;
};

class LeavingTheDialog : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheDialog, RestoresTheEditorScreen) {
    test::TempDir dir;
    // The editor is captured before the dialog opens and again after it closes, so the run
    // supplies its own reference and needs no committed screen.
    const auto result = test::runTape(dir, std::string("screen e.txt\nattrs ea.txt\ncursor ec.txt\nkey Alt+C\n") +
                                               GetParam().keys + "screen l.txt\nattrs la.txt\ncursor lc.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    // Comparing inside EXPECT_TRUE keeps a failure short: it prints the first difference instead
    // of two whole screens.
    EXPECT_TRUE(dir.read("l.txt") == dir.read("e.txt")) << test::firstDifference(dir.read("e.txt"), dir.read("l.txt"));
    EXPECT_TRUE(dir.read("la.txt") == dir.read("ea.txt"))
        << test::firstDifference(dir.read("ea.txt"), dir.read("la.txt"));
    EXPECT_EQ(dir.read("lc.txt"), dir.read("ec.txt"));
}

// Both cases change smoothing first, so the dialog has been redrawn with a new value before it is
// left.
INSTANTIATE_TEST_SUITE_P(Keys, LeavingTheDialog,
                         testing::Values(LeaveCase{"by_esc", "key + Esc\n"}, LeaveCase{"by_save", "key + S\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
