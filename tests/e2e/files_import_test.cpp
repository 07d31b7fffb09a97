#include <gtest/gtest.h>

#include <sstream>

#include "e2e/files_tapes.h"
#include "machine/code_page_437.h"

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
                                      startImport("TALK.TXT") +
                                          "wait 1\nscreen p.txt\nattrs pa.txt\nkey Esc\n"
                                          "screen e.txt\n" +
                                          saveTape("OUT"),
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::string expected;
    for (int line = 1; line <= 9; ++line) expected += scriptLine("LINE 000" + std::to_string(line));
    expected += scriptLine("LI");
    EXPECT_EQ(dir.read("disk/OUT.SRL"), expected);
    EXPECT_NE(dir.read("e.txt").find("Line: 0001"), std::string::npos);
    EXPECT_NE(dir.read("e.txt").find("Filename: TALK.TXT"), std::string::npos);

    // The progress lines as they stood at the 101st byte.
    auto progress = test::files::dialogScreen(false, "TALK.TXT", test::files::listRows({"talk.txt", "C:"}, 0));
    for (int row = 4; row <= 7; ++row)
        progress.put(row, 10, 0x0E, "║                                                           ║");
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
                                      startImport("LONG.TXT") +
                                          "wait 2000\nscreen box.txt\nkey Esc\n"
                                          "key Ctrl+End\nscreen e.txt\n" +
                                          saveTape("OUT"),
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
    const auto result =
        test::runTape(dir, startImport("BIG.DAT") + "wait 60000\nscreen box.txt\nkey Esc\n" + saveTape("OUT"),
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
    // 81h is no character in Windows-1252, the encoding such bytes are read in.
    dir.write("disk/BIN.DAT", std::string(5000, '\0') + std::string(100, '\x81') + "\n\t");
    const auto result =
        test::runTape(dir, startImport("KEEP.SRL") + startImport("BIN.DAT") + "wait 1000\n" + saveTape("OUT"),
                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(result.bells(), 1);
    EXPECT_FALSE(dir.exists("disk/OUT.SRL"));
}

// Rows 11 to 15, columns 14 to 67 of a screen or attrs file: where the box
// that tells of a cut import stands, with its shadow.
std::vector<std::string> boxArea(const std::string& file, bool attrs) {
    std::vector<std::string> rows;
    std::istringstream lines(file);
    std::string line;
    for (int row = 1; std::getline(lines, line); ++row) {
        if (row < 11 || row > 15) continue;
        if (attrs) {
            rows.push_back(line.substr(13 * 3, 54 * 3 - 1));
        } else {
            const auto characters = machine::decodeUtf8(line).value_or(std::vector<char32_t>{});
            std::string part;
            for (std::size_t column = 13; column < 67 && column < characters.size(); ++column) {
                machine::appendUtf8(part, characters[column]);
            }
            rows.push_back(part);
        }
    }
    return rows;
}

std::string hexRow(std::initializer_list<std::pair<int, int>> runs) {
    std::string row;
    for (const auto& [count, attribute] : runs) {
        for (int k = 0; k < count; ++k) {
            char cell[4];
            std::snprintf(cell, sizeof cell, "%02x ", attribute);
            row += cell;
        }
    }
    row.pop_back();
    return row;
}

// An import cut at the last text row says so in a box that waits for a key,
// and the status line marks the name; a file that fits says nothing.
TEST(ImportText, ACutImportIsToldAndMarked) {
    test::TempDir dir;
    dir.write("disk/LONG.TXT", numberedLines(1001));
    const auto result = test::runTape(dir,
                                      startImport("LONG.TXT") +
                                          "wait 1000\nscreen box.txt\nattrs boxa.txt\n"
                                          "wait 1000\nscreen still.txt\nkey Space\nscreen e.txt\n",
                                      driveC(dir, {"--memory-rows", "1025"}));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::string doubleBar;
    for (int k = 0; k < 51; ++k) doubleBar += "═";
    const std::vector<std::string> expected{
        "╔" + doubleBar + "╗",
        "║ Text too long: the first 1000 lines were imported ║",
        "║ Press any key to return to the editor.            ║",
        "╚" + doubleBar + "╝",
    };
    const auto shown = boxArea(dir.read("box.txt"), false);
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t row = 0; row < 4; ++row) EXPECT_EQ(shown[row].substr(0, expected[row].size()), expected[row]);
    const auto attrs = boxArea(dir.read("boxa.txt"), true);
    ASSERT_EQ(attrs.size(), 5u);
    // Frame in 0C, text in 0F, the shadow (07) a column to the right and a row below.
    EXPECT_EQ(attrs[0].substr(0, 53 * 3 - 1), hexRow({{53, 0x0C}}));
    EXPECT_EQ(attrs[1], hexRow({{1, 0x0C}, {1, 0x0C}, {49, 0x0F}, {1, 0x0C}, {1, 0x0C}, {1, 0x07}}));
    EXPECT_EQ(attrs[4].substr(3), hexRow({{53, 0x07}}));
    // The box waits for a key; any key returns to the editor.
    EXPECT_EQ(dir.read("still.txt"), dir.read("box.txt"));
    const std::string editor = dir.read("e.txt");
    EXPECT_NE(editor.find("Filename: LONG.TXT+"), std::string::npos) << editor;
    EXPECT_NE(editor.find("Valid Editor Keys"), std::string::npos) << editor;
}

struct FitCase {
    const char* name;
    std::string bytes;
};

class ImportFits : public testing::TestWithParam<FitCase> {};

TEST_P(ImportFits, SaysNothing) {
    test::TempDir dir;
    dir.write("disk/FITS.TXT", GetParam().bytes);
    const auto result = test::runTape(dir, startImport("FITS.TXT") + "wait 1000\nscreen e.txt\n" + saveTape("OUT"),
                                      driveC(dir, {"--memory-rows", "1025"}));
    ASSERT_EQ(result.status, 0) << result.messages();
    const std::string editor = dir.read("e.txt");
    EXPECT_NE(editor.find("Filename: FITS.TXT "), std::string::npos) << editor;
    EXPECT_EQ(dir.read("disk/OUT.SRL").size(), 1000u * 34);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportFits,
                         testing::Values(FitCase{"exactly_the_text_rows", numberedLines(1000)},
                                         // Line ends and spaces after the last row leave nothing out.
                                         FitCase{"then_blank_lines_and_spaces",
                                                 numberedLines(1000) + "\r\n   \n \r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script file with more lines than the store's text rows (5000 of the
// 5025 rows) is a failed load: the old script stays.
TEST(ImportText, AScriptOfMoreLinesThanTextRowsFailsToLoad) {
    for (const int lines : {5000, 5001}) {
        SCOPED_TRACE(lines);
        test::TempDir dir;
        dir.write("disk/KEEP.SRL", "KEEP ME\r\n");
        std::string bytes;
        for (int line = 1; line <= lines; ++line) bytes += "L" + std::to_string(line) + "\r\n";
        dir.write("disk/BIG.SRL", bytes);
        const auto result = test::runTape(dir,
                                          startImport("KEEP.SRL") + startImport("BIG.SRL") +
                                              "wait 5000\nkey Ctrl+End\nscreen e.txt\n" + saveTape("OUT"),
                                          driveC(dir));
        ASSERT_EQ(result.status, 0) << result.messages();
        const std::string saved = dir.read("disk/OUT.SRL");
        if (lines == 5000) {
            EXPECT_EQ(saved.size(), 5000u * 34);
            EXPECT_NE(dir.read("e.txt").find("Filename: BIG.SRL"), std::string::npos);
        } else {
            EXPECT_EQ(saved, scriptLine("KEEP ME"));
            EXPECT_NE(dir.read("e.txt").find("Filename: KEEP.SRL"), std::string::npos);
        }
    }
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::string row;
};

class ImportUtf8 : public testing::TestWithParam<Utf8Case> {};

// Text from a word processor shows as the stroke font can draw it.
TEST_P(ImportUtf8, ShowsAsTheFontCanDrawIt) {
    test::TempDir dir;
    dir.write("disk/WORDS.TXT", GetParam().bytes);
    const auto result = test::runTape(dir, startImport("WORDS.TXT") + "wait 100\n" + saveTape("OUT"), driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptLine(GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ImportUtf8,
    testing::Values(Utf8Case{"apostrophe", "don\u2019t", "don't"},
                    Utf8Case{"quotes_dashes_ellipsis", "\u201Cso\u201D \u2013 \u2014 wait\u2026", "\"so\" - - wait..."},
                    Utf8Case{"spaces", "a\u00A0b\u2009c\u202Fd", "a b c d"},
                    Utf8Case{"accented_letters", "caf\u00E9 na\u00EFve \u00C5se Stra\u00DFe", "cafe naive Ase Strasse"},
                    // Not UTF-8 (Latin-1 here): read as Windows-1252, its superset.
                    Utf8Case{"latin1_read_as_windows_1252", "caf\xE9 ok", "cafe ok"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
