/*
 * Drives the program with key tapes that load a file through the F5 dialog, then checks what
 * reached the script by saving it again as OUT and reading disk/OUT.SRL. The table cases compare
 * that saved file with expected rows, for script files as well as for text that is imported. The
 * tests of failed and empty loads first load KEEP.SRL, so the final save tells a script that was
 * kept from one that was replaced. Where a load may fail, the run also captures the screen at the
 * pause, because the error box is gone once the tape goes on.
 */
#include <gtest/gtest.h>

#include "e2e/files_tapes.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;
using test::files::typed;

// An import reads the keyboard for Esc at every byte, so the tape waits
// while it runs (a poll costs 10 microseconds).
std::string loadTape(const std::string& name) {
    // The wait is in milliseconds: 100 ms at 10 microseconds a poll make 10,000 polls, far more
    // than the 43 bytes of the longest text imported here. A much longer import would need a
    // longer wait, or the keys that follow would reach it while it still runs.
    return "key F5\n" + erased(20) + typed(name) + "key Enter\nwait 100\n";
}
// The name is typed without an extension; the program adds .SRL, which is why the tests look for
// disk/OUT.SRL.
std::string saveTape(const std::string& name) { return "key F10\n" + erased(20) + typed(name) + "key Enter\n"; }

struct LoadCase {
    // Becomes part of the gtest name, so it must be unique within its list and hold only letters,
    // digits and underscores.
    const char* name;
    // The extension picks the path: .SRL in either case loads as a script, while .TXT or no
    // extension at all goes through the text import.
    std::string fileName;  // under disk/
    std::string bytes;
    std::string savedBack;  // the script saved again after the load
};

// The instances run as Scripts/LoadFile, so the plain TEST(LoadFile, ...) cases below form a suite
// of their own and may share the name.
class LoadFile : public testing::TestWithParam<LoadCase> {};

// What a load put into the script shows in the file a save writes of it.
TEST_P(LoadFile, GivesTheseRows) {
    const LoadCase& c = GetParam();
    test::TempDir dir;
    dir.write("disk/" + c.fileName, c.bytes);
    // The screen is taken before the save, so it shows the name and the line as the load left
    // them.
    const auto result = test::runTape(dir, loadTape(c.fileName) + "screen e.txt\n" + saveTape("OUT"), driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/OUT.SRL"), c.savedBack);
    std::string upper = c.fileName;
    // The editor shows the name in capitals even when it was typed as t.srl. The cast to unsigned
    // char is needed because toupper is undefined for negative values.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string editor = dir.read("e.txt");
    EXPECT_NE(editor.find("Filename: " + upper), std::string::npos) << editor;
    EXPECT_NE(editor.find("Line: 0001"), std::string::npos) << editor;
}

// Some literals are split after a hex escape, since a following B or C would be read as another
// hex digit; the NUL case passes its length, 5, or the string would end at the NUL. In the wrap
// case the first row holds 31 characters and THE would pass column 32, so it moves down whole.
// Forty W's have no space to break at: the import cuts them into 32 and 8, while a script line
// drops what is past 32.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LoadFile,
    testing::Values(
        LoadCase{"three_lines", "T.SRL", "A\r\n\r\nB\r\n", scriptLine("A") + scriptLine("") + scriptLine("B")},
        LoadCase{"cr_alone_and_last_line_without_cr", "T.SRL", "A\rB", scriptLine("A") + scriptLine("B")},
        LoadCase{"lf_alone_ends_a_line_and_tab_kept", "T.SRL", "A\nB\tC\r\n", scriptLine("A") + scriptLine("B\tC")},
        // A script written with Unix line ends: each line is a row, nothing past 32 is lost.
        LoadCase{"lf_only_script_file", "T.SRL", "ONE\nTWO\n" + std::string(40, 'W') + "\n",
                 scriptLine("ONE") + scriptLine("TWO") + scriptLine(std::string(32, 'W'))},
        LoadCase{"end_of_file_byte", "T.SRL",
                 "A\r\n\x1A"
                 "B\r\n",
                 scriptLine("A")},
        LoadCase{"long_line_keeps_32", "T.SRL", std::string(50, 'L') + "\r\n", scriptLine(std::string(32, 'L'))},
        LoadCase{"nul_stored_as_space", "T.SRL", std::string("A\0B\r\n", 5), scriptLine("A B")},
        LoadCase{"bytes_above_127_kept", "T.SRL", "\xB2\xC9\xFF\r\n", scriptLine("\xB2\xC9\xFF")},
        LoadCase{"lower_case_extension_is_a_script", "t.srl", "X\r\n", scriptLine("X")},
        // The import keeps printable characters only and wraps at 32.
        LoadCase{"text_hello_world", "T.TXT", "HELLO WORLD\r\n", scriptLine("HELLO WORLD")},
        LoadCase{"text_word_wrap", "T.TXT", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",
                 scriptLine("THE QUICK BROWN FOX JUMPS OVER ") + scriptLine("THE LAZY DOG")},
        LoadCase{"text_hard_cut", "T.TXT", std::string(40, 'W'),
                 scriptLine(std::string(32, 'W')) + scriptLine("WWWWWWWW")},
        LoadCase{"text_lf_alone_ends_a_line", "T.TXT", "ONE\nTWO\nTHREE",
                 scriptLine("ONE") + scriptLine("TWO") + scriptLine("THREE")},
        LoadCase{"text_cr_lf_is_one_line_end", "T.TXT", "A\r\n\r\nB",
                 scriptLine("A") + scriptLine("") + scriptLine("B")},
        // B2h is Windows-1252's superscript two.
        LoadCase{"text_tab_and_control_bytes_dropped_high_bytes_read", "T.TXT",
                 "A\tB\xB2\x01"
                 "C",
                 scriptLine("AB2C")},
        LoadCase{"text_end_of_file_byte", "NOTES",
                 "A\r\nB\x1A"
                 "C",
                 scriptLine("A") + scriptLine("B")}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be read leaves the script as it was, and says so.
TEST(LoadFile, MissingFileShowsTheDiskErrorBoxAndKeepsTheScript) {
    test::TempDir dir;
    dir.write("disk/KEEP.SRL", "KEEP ME\r\n");
    const auto run = test::files::runCapturingPause(
        dir, loadTape("KEEP.SRL") + loadTape("NOSUCH.SRL") + "screen e.txt\n" + saveTape("OUT"), driveC(dir));
    ASSERT_EQ(run.result.status, 0) << run.result.messages();
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptLine("KEEP ME"));
    EXPECT_NE(dir.read("e.txt").find("Filename: KEEP.SRL"), std::string::npos);

    // The expected screen is built in layers: the dialog, then rows 4 to 7 blanked, then the
    // messages. Later puts overwrite earlier ones, so the order matters.
    auto expected = test::files::dialogScreen(false, "NOSUCH.SRL", test::files::listRows({"keep.srl", "C:"}, 0));
    for (int row = 4; row <= 7; ++row)
        expected.put(row, 10, 0x0E, "║                                                           ║");
    expected.put(4, 11, 0x0C, "               There has been a disk error.                ");
    expected.put(6, 11, 0x0F, "  Make Sure The Drive Is Ready And The File Name Is Valid. ");
    EXPECT_TRUE(run.screen == expected.screenText()) << test::firstDifference(expected.screenText(), run.screen);
    EXPECT_TRUE(run.attrs == expected.attrsText()) << test::firstDifference(expected.attrsText(), run.attrs);
}

std::string manyLines(int count) {
    std::string bytes;
    // The numbers make the lines differ, so a lost, doubled or swapped row shows in the
    // comparison.
    for (int line = 1; line <= count; ++line) bytes += "L" + std::to_string(line) + "\r\n";
    return bytes;
}

struct TooLongCase {
    const char* name;
    int lines;
    // Whether BIG.SRL should replace KEEP.SRL; it decides both the box and the saved rows
    // expected.
    bool loads;
};

class StoreSize : public testing::TestWithParam<TooLongCase> {};

// With 1025 rows the store has 1000 text rows: a file of more lines could
// never be shown or saved whole, so it is a failed load and the old script
// stays.
TEST_P(StoreSize, TakesLinesUpToTheLastTextRow) {
    const TooLongCase& c = GetParam();
    test::TempDir dir;
    dir.write("disk/KEEP.SRL", "KEEP ME\r\n");
    dir.write("disk/BIG.SRL", manyLines(c.lines));
    const auto run = test::files::runCapturingPause(dir, loadTape("KEEP.SRL") + loadTape("BIG.SRL") + saveTape("OUT"),
                                                    driveC(dir, {"--memory-rows", "1025"}));
    ASSERT_EQ(run.result.status, 0) << run.result.messages();
    // The left side is true when no box was shown, so it must equal loads: 1000 lines give no box,
    // 1001 give one.
    EXPECT_EQ(run.screen.find("There has been a disk error.") == std::string::npos, c.loads) << run.screen;
    std::string firstThousand;
    for (int line = 1; line <= 1000; ++line) firstThousand += scriptLine("L" + std::to_string(line));
    // Only the case of 1000 lines loads, so firstThousand is that whole file; a refused file must
    // not leave even its first rows behind.
    EXPECT_EQ(dir.read("disk/OUT.SRL"), c.loads ? firstThousand : scriptLine("KEEP ME"));
}

INSTANTIATE_TEST_SUITE_P(Lines, StoreSize,
                         testing::Values(TooLongCase{"fills_the_text_rows", 1000, true},
                                         TooLongCase{"one_line_past_the_text_rows", 1001, false},
                                         TooLongCase{"to_the_stores_last_row", 1015, false},
                                         TooLongCase{"one_line_too_many", 1016, false},
                                         TooLongCase{"a_million_lines", 1000000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file is a successful load, unlike a missing one: it replaces KEEP ME with nothing. Had
// the old script stayed, the save would have written OUT.SRL instead of ringing the bell.
TEST(LoadFile, EmptyFileGivesAnEmptyScript) {
    test::TempDir dir;
    dir.write("disk/KEEP.SRL", "KEEP ME\r\n");
    dir.write("disk/EMPTY.SRL", "");
    const auto result = test::runTape(dir, loadTape("KEEP.SRL") + loadTape("EMPTY.SRL") + saveTape("OUT"), driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(result.bells(), 1);  // nothing to save
    EXPECT_FALSE(dir.exists("disk/OUT.SRL"));
}

}  // namespace
