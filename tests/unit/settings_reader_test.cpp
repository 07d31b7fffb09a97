/*
 * Runs one table of texts through the settings parser and compares either the three numbers or the
 * refusal. The rows cover the separators, texts that end too early, and both ends of the 16-bit
 * range for each of the two integers. Nothing is written or kept between rows, so a row can be
 * added or moved freely.
 */
#include <gtest/gtest.h>

#include "settings/settings_file.h"

namespace {

// When read is false the three numbers are not looked at, and the rows fill them with zeros.
struct ReadCase {
    const char* name;
    // As a C string the text ends at its first zero byte, so a row cannot test one inside the
    // text.
    const char* text;
    bool read;
    std::int16_t drawSize;
    std::int16_t smoothing;
    // Compared for exact equality, which works because 2.5 and 70000.25 have exact binary values.
    double delay;
};

class SettingsText : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsText, ReadsThreeNumbersOrNothing) {
    const ReadCase& c = GetParam();
    const auto parsed = settings::parseSettings(c.text);
    ASSERT_EQ(parsed.has_value(), c.read);
    // The ASSERT has shown that c.read agrees with the optional, so from here on it holds a value.
    if (!c.read) return;
    EXPECT_EQ(parsed->drawSize, c.drawSize);
    EXPECT_EQ(parsed->smoothingFactor, c.smoothing);
    EXPECT_EQ(parsed->defaultDelay, c.delay);
}

// The range is judged after rounding. 32767.4 becomes 32767 and is read, while 32767.5 goes to the
// even 32768 and is refused. At the other end -32768.5 goes to the even -32768 and is read, but
// -32768.6 becomes -32769 and is refused. Each row's name becomes part of the test's name, so it
// has to be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsText,
    testing::Values(ReadCase{"as_written", " 2            10            0 \r\n", true, 2, 10, 0},
                    ReadCase{"commas", "3,20,15", true, 3, 20, 15},
                    ReadCase{"lines_of_their_own", "1\r\n5\r\n25\r\n", true, 1, 5, 25},
                    ReadCase{"rest_of_line_ignored", " 3 100 500 and more", true, 3, 100, 500},
                    ReadCase{"negative_and_fraction", "-1 -2 2.5", true, -1, -2, 2.5},
                    ReadCase{"only_a_draw_size", " 3 ", false, 0, 0, 0},
                    ReadCase{"two_numbers", " 3 10", false, 0, 0, 0}, ReadCase{"empty", "", false, 0, 0, 0},
                    ReadCase{"not_a_number", "x 10 0", false, 0, 0, 0},
                    ReadCase{"beyond_sixteen_bits", "70000 10 0", false, 0, 0, 0},
                    // The first two are 16-bit integers: -32768 to 32767 after rounding, half to even.
                    ReadCase{"largest_draw_size", "32767 10 0", true, 32767, 10, 0},
                    ReadCase{"draw_size_one_too_large", "32768 10 0", false, 0, 0, 0},
                    ReadCase{"smallest_draw_size", "-32768 10 0", true, -32768, 10, 0},
                    ReadCase{"draw_size_one_too_small", "-32769 10 0", false, 0, 0, 0},
                    ReadCase{"largest_smoothing", "2 32767 0", true, 2, 32767, 0},
                    ReadCase{"smoothing_one_too_large", "2 32768 0", false, 0, 0, 0},
                    ReadCase{"smallest_smoothing", "2 -32768 0", true, 2, -32768, 0},
                    ReadCase{"smoothing_one_too_small", "2 -32769 0", false, 0, 0, 0},
                    ReadCase{"rounds_down_to_the_largest", "32767.4 10 0", true, 32767, 10, 0},
                    ReadCase{"rounds_past_the_largest", "2 32767.5 0", false, 0, 0, 0},
                    ReadCase{"rounds_up_to_the_smallest", "-32768.5 10 0", true, -32768, 10, 0},
                    ReadCase{"rounds_past_the_smallest", "2 -32768.6 0", false, 0, 0, 0},
                    ReadCase{"halves_round_to_even", "2.5 3.5 0", true, 2, 4, 0},
                    ReadCase{"the_delay_is_not_an_integer", "2 10 70000.25", true, 2, 10, 70000.25},
                    ReadCase{"end_of_file_mark", "2 10\x1A 5", false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
