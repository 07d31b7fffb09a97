// The paragraphs the rolling display jumps between: a paragraph starts at a
// line with text after a blank line, or at the first line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "display/paragraphs.h"
#include "program/line_buffer.h"

namespace {

// Rows from 11: "" is a blank row.
program::LineBuffer bufferOf(const std::vector<std::string>& rows) {
    program::LineBuffer lines;
    lines.create(1025);
    for (std::size_t i = 0; i < rows.size(); ++i) lines.setRowText(11 + static_cast<int>(i), rows[i]);
    return lines;
}

TEST(Paragraphs, StartAfterABlankLine) {
    // Starts at 11, 14 and 18; 17 is a second blank line, 20 the last row with text.
    const program::LineBuffer lines = bufferOf({"a", "b", "", "c", "d", "", "", "e", "f", "g"});
    const int last = 20;
    const struct {
        int from;
        std::optional<int> next;
        std::optional<int> back;
    } rows[] = {
        {11, 14, 11},  // at the first start: back stays there
        {12, 14, 11},  // inside the first paragraph
        {13, 14, 11},  // the blank line after it
        {14, 18, 11},  // at a start: back to the one before
        {16, 18, 14},           {17, 18, 14},           {18, std::nullopt, 14},
        {20, std::nullopt, 18}, {30, std::nullopt, 18},  // past the text
    };
    for (const auto& row : rows) {
        EXPECT_EQ(display::nextParagraphStart(lines, row.from, last), row.next) << row.from;
        EXPECT_EQ(display::paragraphStartBack(lines, row.from), row.back) << row.from;
    }
}

TEST(Paragraphs, BeforeTheFirstTextThereIsNoneBack) {
    const program::LineBuffer lines = bufferOf({"", "", "x", "y"});
    EXPECT_EQ(display::paragraphStartBack(lines, 12), std::nullopt);
    EXPECT_EQ(display::paragraphStartBack(lines, 13), 13);
    EXPECT_EQ(display::nextParagraphStart(lines, 11, 14), 13);
    // A row of 31 spaces and a NUL is text, not a blank line.
    program::LineBuffer odd = bufferOf({"a", std::string(31, ' ') + '\0', "b"});
    EXPECT_EQ(display::nextParagraphStart(odd, 11, 13), std::nullopt);
}

}  // namespace
