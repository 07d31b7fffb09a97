#include <gtest/gtest.h>

#include "settings/settings_file.h"

namespace {

struct ReadCase {
    const char* name;
    const char* text;
    bool read;
    std::int16_t drawSize;
    std::int16_t smoothing;
    double delay;
};

class SettingsText : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsText, ReadsThreeNumbersOrNothing) {
    const ReadCase& c = GetParam();
    const auto parsed = settings::parseSettings(c.text);
    ASSERT_EQ(parsed.has_value(), c.read);
    if (!c.read) return;
    EXPECT_EQ(parsed->drawSize, c.drawSize);
    EXPECT_EQ(parsed->smoothingFactor, c.smoothing);
    EXPECT_EQ(parsed->defaultDelay, c.delay);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsText,
    testing::Values(ReadCase{"as_written", " 2            10            0 \r\n", true, 2, 10, 0},
                    ReadCase{"commas", "3,20,15", true, 3, 20, 15},
                    ReadCase{"lines_of_their_own", "1\r\n5\r\n25\r\n", true, 1, 5, 25},
                    ReadCase{"rest_of_line_ignored", " 3 100 500 and more", true, 3, 100, 500},
                    ReadCase{"negative_and_fraction", "-1 -2 2.5", true, -1, -2, 2.5},
                    ReadCase{"only_a_draw_size", " 3 ", false, 0, 0, 0},
                    ReadCase{"two_numbers", " 3 10", false, 0, 0, 0},
                    ReadCase{"empty", "", false, 0, 0, 0},
                    ReadCase{"not_a_number", "x 10 0", false, 0, 0, 0},
                    ReadCase{"beyond_sixteen_bits", "70000 10 0", false, 0, 0, 0},
                    ReadCase{"end_of_file_mark", "2 10\x1A 5", false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
