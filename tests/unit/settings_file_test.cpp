/*
 * Checks the text form of the settings in both directions, and the padded text of a single number.
 * One table pairs values with the exact line expected from the writer, and that line is then
 * parsed again and compared field by field. A second table feeds the parser texts the writer would
 * not produce, including ones it must refuse. Parsing gives an optional, so a refusal is an empty
 * result and not a set of default values. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <optional>

#include "settings/number_text.h"
#include "settings/settings_file.h"

namespace {

using program::Settings;

// The values stand in the order of the line: draw size, smoothing factor, delay.
struct LineCase {
    const char* name;
    Settings values;
    std::string line;
};

class SettingsLine : public testing::TestWithParam<LineCase> {};

TEST_P(SettingsLine, IsWrittenInZonesAndReadBack) {
    const LineCase& c = GetParam();
    EXPECT_EQ(settings::settingsLine(c.values), c.line);
    const auto back = settings::parseSettings(c.line);
    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->drawSize, c.values.drawSize);
    EXPECT_EQ(back->smoothingFactor, c.values.smoothingFactor);
    EXPECT_EQ(back->defaultDelay, c.values.defaultDelay);
}

// The count must not be negative: the cast would turn it into a huge length.
std::string spaces(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// A number takes a leading space or a minus sign, then a trailing space, and the first two are
// padded to 14 columns. So " 2 " is 3 characters and gets 11 spaces, " 100 " is 5 and gets 9, and
// "-32768 " is 7 and gets 7. The third is followed directly by the line end.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsLine,
    testing::Values(LineCase{"defaults", {2, 10, 0}, " 2 " + spaces(11) + " 10 " + spaces(10) + " 0 \r\n"},
                    LineCase{"largest", {3, 100, 500}, " 3 " + spaces(11) + " 100 " + spaces(9) + " 500 \r\n"},
                    LineCase{"hercules", {4, 0, 25}, " 4 " + spaces(11) + " 0 " + spaces(11) + " 25 \r\n"},
                    // Values only a hand-edited file holds.
                    LineCase{"negative", {-1, -20, -5}, "-1 " + spaces(11) + "-20 " + spaces(10) + "-5 \r\n"},
                    LineCase{"fraction", {2, 10, 0.5}, " 2 " + spaces(11) + " 10 " + spaces(10) + " 0.5 \r\n"},
                    LineCase{"long_numbers",
                             {12345, -32768, 1e6},
                             " 12345 " + spaces(7) + "-32768 " + spaces(7) + " 1000000 \r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty expected value means that the whole text is refused, even when its first numbers could
// be read.
struct ParseCase {
    const char* name;
    std::string text;
    std::optional<Settings> expected;
};

class ParseSettings : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettings, ReadsThreeNumbersOrNothing) {
    const ParseCase& c = GetParam();
    const auto parsed = settings::parseSettings(c.text);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    // Past the ASSERT both optionals are filled or both are empty, so this one test guards both
    // dereferences below.
    if (!parsed) return;
    EXPECT_EQ(parsed->drawSize, c.expected->drawSize);
    EXPECT_EQ(parsed->smoothingFactor, c.expected->smoothingFactor);
    EXPECT_EQ(parsed->defaultDelay, c.expected->defaultDelay);
}

// Only the first two numbers are rounded: "2.5,10.5,2.5" gives 2 and 10, the even neighbours, but
// keeps 2.5 as the delay. In the last row the comma after \x1a also ends the hex escape.
INSTANTIATE_TEST_SUITE_P(Texts, ParseSettings,
                         testing::Values(ParseCase{"commas_end_numbers", "3,20,15\r\n", Settings{3, 20, 15}},
                                         ParseCase{"no_line_end", "1 2 3", Settings{1, 2, 3}},
                                         ParseCase{"rest_not_read", " 2  10  0 garbage", Settings{2, 10, 0}},
                                         ParseCase{"ends_before_third", " 2   10  \r\n", std::nullopt},
                                         ParseCase{"empty_file", "", std::nullopt},
                                         ParseCase{"not_a_number", "two,10,0", std::nullopt},
                                         ParseCase{"out_of_16_bits", "70000,10,0", std::nullopt},
                                         ParseCase{"fraction_rounds_to_even", "2.5,10.5,2.5", Settings{2, 10, 2.5}},
                                         ParseCase{"ctrl_z_ends_the_text", "1,2\x1a,3", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreeDigits, PadsWithZerosAndShowsLongerTextsWhole) {
    EXPECT_EQ(settings::threeDigits(10), "010");
    EXPECT_EQ(settings::threeDigits(0), "000");
    EXPECT_EQ(settings::threeDigits(500), "500");
    EXPECT_EQ(settings::threeDigits(1000), "1000");
    // The sign is not one of the three digits, so the result has four characters.
    EXPECT_EQ(settings::threeDigits(-5), "-005");
    EXPECT_EQ(settings::threeDigits(2.5), "2.5");
}

}  // namespace
