// The key log the visible hosts write and the tests read: one line a word.
#include <gtest/gtest.h>

#include "host/common/key_log_format.h"

namespace {

using host::LoggedKey;

// Each row is checked both ways, written to a line and parsed back, so writer and reader cannot
// drift apart.
TEST(KeyLogFormat, WritesFourUpperCaseDigitsAndMarksALostKey) {
    struct Row {
        std::uint16_t word;
        bool kept;
        const char* line;
    };
    const Row rows[] = {
        {0x011B, true, "011B\n"}, {0x4B00, true, "4B00\n"},       {0x0000, true, "0000\n"},
        {0xFFFF, true, "FFFF\n"}, {0x1E61, false, "1E61 lost\n"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(host::keyLogLine(row.word, row.kept), row.line);
        // The flag turns round here: the writer is told whether the key was kept, the parsed entry
        // says whether it was lost.
        EXPECT_EQ(host::parseKeyLog(row.line), (std::vector<LoggedKey>{{row.word, !row.kept}})) << row.line;
    }
}

TEST(KeyLogFormat, ReadsWhatIsWrittenAndRefusesAnythingElse) {
    struct Row {
        const char* name;
        std::string text;
        // No value means the whole text is refused; an empty list is a valid log without keys.
        std::optional<std::vector<LoggedKey>> keys;
    };
    // An unfinished last line is left out, not refused: "2348\n17" gives 0x2348 alone. A finished
    // line in any other form refuses the whole text, even after good lines, as the blank line
    // after "4B00" shows.
    const Row rows[] = {
        {"empty", "", std::vector<LoggedKey>{}},
        {"two_lines", "2348\n1769 lost\n", std::vector<LoggedKey>{{0x2348, false}, {0x1769, true}}},
        {"last_line_still_being_written", "2348\n17", std::vector<LoggedKey>{{0x2348, false}}},
        {"lower_case", "4b00\n", std::nullopt},
        {"three_digits", "B00\n", std::nullopt},
        {"five_digits", "04B00\n", std::nullopt},
        {"another_mark", "4B00 kept\n", std::nullopt},
        {"carriage_return", "4B00\r\n", std::nullopt},
        {"blank_line", "4B00\n\n", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(host::parseKeyLog(row.text), row.keys) << row.name;
}

}  // namespace
