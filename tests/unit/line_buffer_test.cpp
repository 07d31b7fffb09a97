/*
 * Exercises the editor's store of 32-column lines, in which the text rows 11 to 1010 sit between
 * banner rows. The fixture creates the smallest store and then writes the banners, so each test
 * starts with blank text. Editing a row must stay within the text rows and leave the banners
 * alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "program/line_buffer.h"
#include "machine/code_page_437.h"

namespace {

using program::LineBuffer;

// Pads to the full width of a stored row. The argument may hold at most 32 characters, as the
// unsigned subtraction would wrap beyond that.
std::string text(std::string_view s) { return std::string(s) + std::string(32 - s.size(), ' '); }

class LineBufferTest : public testing::Test {
protected:
    void SetUp() override {
        lines.create(1025);
        lines.writeBanners();
    }
    LineBuffer lines;
};

TEST_F(LineBufferTest, TheSmallestCapacityHoldsAThousandLinesInsideItsBanners) {
    EXPECT_EQ(lines.textLineCount(), 1000);
    EXPECT_EQ(lines.lastTextRow(), 1010);
    EXPECT_EQ(lines.rowText(11), text(""));
    EXPECT_EQ(lines.rowText(1010), text(""));
    // The banners are stored as one code page 437 byte a column, while these literals are UTF-8
    // with several bytes a character, so they are converted before comparing.
    EXPECT_EQ(lines.rowText(1011), machine::cp437FromUtf8("═══════╦═════════════════╦══════"));
    EXPECT_EQ(lines.rowText(1012), machine::cp437FromUtf8("▓▓▓▓▓▓▓║   End Of Text   ║▓▓▓▓▓▓"));
    EXPECT_EQ(lines.rowText(1013), machine::cp437FromUtf8("▓▓▓▓▓▓▓╚═════════════════╝▓▓▓▓▓▓"));
    for (int row = 1014; row <= 1020; ++row) EXPECT_EQ(lines.rowText(row), std::string(32, '\xB2'));
    EXPECT_EQ(lines.rowText(9), machine::cp437FromUtf8("▓▓▓▓▓▓▓║   Top Of Text   ║▓▓▓▓▓▓"));
}

TEST_F(LineBufferTest, SetRowTextPadsAndCuts) {
    lines.setRowText(20, "");
    EXPECT_TRUE(lines.isBlank(20));
    lines.setRowText(20, std::string(40, 'x'));
    EXPECT_EQ(lines.rowText(20), std::string(32, 'x'));
    lines.setRowText(20, "abc");
    EXPECT_EQ(lines.rowText(20), text("abc"));
}

// The NUL makes the row exactly 32 long, so no padding replaces it; characters that merely look
// empty count as text.
TEST_F(LineBufferTest, OnlyThirtyTwoSpacesAreBlank) {
    std::string row(31, ' ');
    row += '\0';
    lines.setRowText(30, row);
    EXPECT_FALSE(lines.isBlank(30));
    lines.setRowText(31, std::string(32, '\t'));
    EXPECT_FALSE(lines.isBlank(31));
}

TEST_F(LineBufferTest, FirstAndLastNonBlankRowFindTheOnlyText) {
    EXPECT_FALSE(lines.firstNonBlankRow());
    EXPECT_FALSE(lines.lastNonBlankRow());
    lines.setRowText(810, ".");
    EXPECT_EQ(lines.firstNonBlankRow(), 810);
    EXPECT_EQ(lines.lastNonBlankRow(), 810);
}

TEST_F(LineBufferTest, RemoveRowMovesTheRestUpAndBlanksTheLast) {
    lines.setRowText(11, "a");
    lines.setRowText(12, "b");
    lines.setRowText(1010, "z");
    lines.removeRow(11);
    EXPECT_EQ(lines.rowText(11), text("b"));
    EXPECT_EQ(lines.rowText(1009), text("z"));
    EXPECT_TRUE(lines.isBlank(1010));
    lines.removeRow(1010);
    EXPECT_EQ(lines.rowText(1009), text("z"));
}

// Nothing may be pulled up here, since the row below the last text row is the banner.
TEST_F(LineBufferTest, RemoveRowOnTheLastRowOnlyBlanksIt) {
    lines.setRowText(1009, "y");
    lines.setRowText(1010, "z");
    lines.removeRow(1010);
    EXPECT_EQ(lines.rowText(1009), text("y"));
    EXPECT_TRUE(lines.isBlank(1010));
}

TEST_F(LineBufferTest, OpenRowShiftsDownAndRefusesWhenTheLastLineHoldsText) {
    lines.setRowText(11, "a");
    lines.setRowText(12, "b");
    EXPECT_TRUE(lines.openRow(11));
    EXPECT_TRUE(lines.isBlank(11));
    EXPECT_EQ(lines.rowText(12), text("a"));
    EXPECT_EQ(lines.rowText(13), text("b"));
    lines.setRowText(1010, "full");
    // The copy preserves the row as it was, so the refused call can be shown to have moved
    // nothing.
    const std::string before(lines.rowText(12));
    EXPECT_FALSE(lines.openRow(11));
    EXPECT_EQ(lines.rowText(12), before);
    EXPECT_EQ(lines.rowText(1010), text("full"));
}

// The number given to create is itself a usable row: 1025 can be read, 1026 throws.
TEST_F(LineBufferTest, RowsOutsideTheStoreFailAsASubscriptWould) {
    EXPECT_THROW(lines.rowText(1026), program::RowOutOfRange);
    EXPECT_THROW(lines.setRowText(-1, "x"), program::RowOutOfRange);
    EXPECT_NO_THROW(lines.rowText(1025));
}

}  // namespace
