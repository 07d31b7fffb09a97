#include <gtest/gtest.h>

#include "e2e/files_tapes.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;
using test::files::typed;

std::string startImport(const std::string& name) { return "key F5\n" + erased(20) + typed(name) + "key Enter\n"; }
std::string saveTape(const std::string& name) { return "key F10\n" + erased(20) + typed(name) + "key Enter\n"; }

std::string numberedLines(int count) {
    std::string bytes;
    for (int line = 1; line <= count; ++line) {
        std::string number = std::to_string(line);
        bytes += "LINE " + std::string(4 - number.size(), '0') + number + "\r\n";  // 11 bytes
    }
    return bytes;
}

// Esc part way keeps the rows converted so far, the row being gathered too.
TEST(ImportText, EscKeepsWhatWasConverted) {
    test::TempDir dir;
    dir.write("disk/TALK.TXT", numberedLines(500));
    // The wait begins at the poll after the first byte; 1 ms is 100 polls more,
    // so Esc comes at the 101st byte: nine whole lines and two bytes.
    const auto result = test::runTape(dir,
                                      startImport("TALK.TXT") + "wait 1\nscreen p.txt\nattrs pa.txt\nkey Esc\n"
                                      "screen e.txt\n" + saveTape("OUT"),
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::string expected;
    for (int line = 1; line <= 9; ++line) expected += scriptLine("LINE 000" + std::to_string(line));
    expected += scriptLine("LI");
    EXPECT_EQ(dir.read("disk/OUT.SRL"), expected);
    EXPECT_NE(dir.read("e.txt").find("Line: 0001"), std::string::npos);
    EXPECT_NE(dir.read("e.txt").find("Filename: TALK.TXT"), std::string::npos);

    // The progress lines as they stood at the 101st byte.
    auto progress = test::files::dialogScreen(false, "TALK.TXT",
                                              test::files::listRows({"talk.txt", "C:"}, 0));
    for (int row = 4; row <= 7; ++row) progress.put(row, 10, 0x0E, "║                                                           ║");
    progress.put(4, 31, 0x0F, "Loading: ").put(4, 40, 0x0E, "TALK.TXT");
    progress.put(5, 37, 0x0F, "From: ");
    progress.put(6, 25, 0x0B, "Working:     Press Esc To Exit");
    progress.put(7, 29, 0x0F, "Converting Line # ").put(7, 48, 0x0E, "10");
    progress.put(6, 34, 0x0F, "─");  // the spinner's first text again at byte 101
    test::files::expectScreen(dir, "p.txt", "pa.txt", progress);
}

// A long last paragraph stops at the last text row: it does not run into
// the banners or past the end of the store.
TEST(ImportText, LongParagraphStopsAtTheLastTextRow) {
    test::TempDir dir;
    std::string words;
    for (int k = 0; k < 10000; ++k) words += "WORD ";
    dir.write("disk/LONG.TXT", words);
    const auto result = test::runTape(dir,
                                      startImport("LONG.TXT") + "wait 2000\nscreen box.txt\nkey Esc\n"
                                          "key Ctrl+End\nscreen e.txt\n" + saveTape("OUT"),
                                      driveC(dir, {"--memory-rows", "1025"}));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::string expected;
    for (int row = 0; row < 1000; ++row) expected += scriptLine("WORD WORD WORD WORD WORD WORD ");
    EXPECT_EQ(dir.read("disk/OUT.SRL"), expected);
    const std::string editor = dir.read("e.txt");
    EXPECT_NE(editor.find("End Of Text"), std::string::npos) << editor;
    EXPECT_EQ(editor.find("There has been a disk error."), std::string::npos);
    // The person is told that the text was cut, and the name is marked.
    EXPECT_NE(dir.read("box.txt").find("Text too long: the first 1000 lines were imported"), std::string::npos)
        << dir.read("box.txt");
    EXPECT_NE(editor.find("Filename: LONG.TXT+"), std::string::npos) << editor;
}

struct BigCase {
    const char* name;
    std::string bytes;
    std::string firstRow;
};

class BigImport : public testing::TestWithParam<BigCase> {};

// Large files of any shape fill at most the text rows, without a failure,
// and the person is told that the rest was left out.
TEST_P(BigImport, FillsTheStoreAndStops) {
    const BigCase& c = GetParam();
    test::TempDir dir;
    dir.write("disk/BIG.DAT", c.bytes);
    const auto result = test::runTape(dir, startImport("BIG.DAT") + "wait 60000\nscreen box.txt\nkey Esc\n" + saveTape("OUT"),
                                      driveC(dir, {"--memory-rows", "1025"}));
    ASSERT_EQ(result.status, 0) << result.messages();
    const std::string saved = dir.read("disk/OUT.SRL");
    EXPECT_EQ(saved.size(), 1000u * 34) << saved.substr(0, 200);
    EXPECT_EQ(saved.substr(0, 34), scriptLine(c.firstRow));
    EXPECT_NE(dir.read("box.txt").find("Text too long: the first 1000 lines were imported"), std::string::npos);
}

std::string millionShortLines() {
    std::string bytes;
    for (int k = 0; k < 1000000; ++k) bytes += "AB\r\n";
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BigImport,
                         testing::Values(BigCase{"a_million_short_lines", millionShortLines(), "AB"},
                                         BigCase{"one_line_of_a_megabyte", std::string(1 << 20, 'Q'),
                                                 std::string(32, 'Q')}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes that are all dropped give an empty script and no rows at all.
TEST(ImportText, FileOfOnlyControlBytesGivesAnEmptyScript) {
    test::TempDir dir;
    dir.write("disk/KEEP.SRL", "KEEP\r\n");
    dir.write("disk/BIN.DAT", std::string(5000, '\0') + std::string(100, '\xFF') + "\n\t");
    const auto result = test::runTape(dir,
                                      startImport("KEEP.SRL") + startImport("BIN.DAT") + "wait 1000\n" +
                                          saveTape("OUT"),
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(result.bells(), 1);
    EXPECT_FALSE(dir.exists("disk/OUT.SRL"));
}

}  // namespace
