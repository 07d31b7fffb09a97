#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/files_tapes.h"
#include "support/adapter_cases.h"
#include "support/golden_screen.h"

namespace {

using test::files::dialogScreen;
using test::files::driveC;
using test::files::expectScreen;
using test::files::listRows;

// Drive C: holds subdirectories B and A (A with one of its own), script
// files b.srl and A.SRL, a text file and a hidden file.
void makeDisk(const test::TempDir& dir) {
    std::filesystem::create_directories(dir.path() / "disk" / "B");
    std::filesystem::create_directories(dir.path() / "disk" / "A" / "INNER");
    dir.write("disk/b.srl", "B SCRIPT\r\n");
    dir.write("disk/A.SRL", "A SCRIPT\r\n");
    dir.write("disk/NOTE.TXT", "A NOTE\r\n");
    dir.write("disk/.hidden", "not listed\r\n");
    dir.write("disk/A/IN.SRL", "INNER SCRIPT\r\n");
}

const std::vector<std::string> rootLoad{"[A]", "[B]", "a.srl", "b.srl", "note.txt", "C:"};

// Both dialogs as they open on that disk, cell for cell, on every adapter.
class DialogScreen : public testing::TestWithParam<test::AdapterCase> {};

TEST_P(DialogScreen, MatchesTheCommittedScreens) {
    test::TempDir dir;
    makeDisk(dir);
    const auto result =
        test::runTape(dir, "key F5\nscreen l.txt\nattrs la.txt\nkey Esc\nkey F10\nscreen s.txt\nattrs sa.txt\n",
                      driveC(dir, GetParam().options));
    ASSERT_EQ(result.status, 0) << result.messages();
    test::expectGoldenScreen("file_dialog_load", dir.read("l.txt"), dir.read("la.txt"));
    test::expectGoldenScreen("file_dialog_save", dir.read("s.txt"), dir.read("sa.txt"));
}

INSTANTIATE_TEST_SUITE_P(Adapters, DialogScreen, testing::ValuesIn(test::everyAdapter()), test::adapterName);

struct PickerCase {
    const char* name;
    std::string keys;  // tape lines after the dialog opens
    bool save;
    std::string nameText;
    std::vector<std::string> entries;
    int selected;  // index into entries
};

class Picker : public testing::TestWithParam<PickerCase> {};

TEST_P(Picker, ShowsTheListAndTheName) {
    const PickerCase& c = GetParam();
    test::TempDir dir;
    makeDisk(dir);
    const auto result =
        test::runTape(dir, std::string(c.save ? "key F10\n" : "key F5\n") + c.keys + "screen s.txt\nattrs a.txt\n",
                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    expectScreen(dir, "s.txt", "a.txt", dialogScreen(c.save, c.nameText, listRows(c.entries, c.selected)));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Picker,
    testing::Values(PickerCase{"load_lists_directories_files_drives", "", false, "C:\\A", rootLoad, 0},
                    PickerCase{"save_lists_only_scripts", "", true, "C:\\A", {"[A]", "[B]", "a.srl", "b.srl", "C:"}, 0},
                    PickerCase{"down_selects_a_file", "key Down\nkey Down\n", false, "C:\\a.srl", rootLoad, 2},
                    PickerCase{"drive_entry_names_the_directory", "key End\n", false, "C:\\", rootLoad, 5},
                    PickerCase{"up_stops_at_the_first", "key Down\nkey Up\nkey Up\n", false, "C:\\A", rootLoad, 0},
                    PickerCase{"pgdn_selects_the_last", "key PgDn\n", false, "C:\\", rootLoad, 5},
                    PickerCase{"pgup_selects_the_first", "key End\nkey PgUp\n", false, "C:\\A", rootLoad, 0},
                    PickerCase{"home_selects_the_first", "key End\nkey Home\n", false, "C:\\A", rootLoad, 0},
                    PickerCase{"moving_replaces_a_typed_name", "text XYZ\nkey Down\n", false, "C:\\B", rootLoad, 1},
                    PickerCase{"enter_on_a_directory_lists_it",
                               "key Enter\n",
                               false,
                               "C:\\A\\.",
                               {"[.]", "[..]", "[INNER]", "in.srl", "C:"},
                               0},
                    PickerCase{"enter_on_dot_dot_goes_up", "key Enter\nkey Down\nkey Enter\n", false, "C:\\A", rootLoad,
                               0},
                    PickerCase{"enter_on_dot_goes_up", "key Enter\nkey Enter\n", false, "C:\\A", rootLoad, 0},
                    PickerCase{"enter_on_the_drive_lists_its_root", "key Enter\nkey End\nkey Enter\n", false, "C:\\A",
                               rootLoad, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each erasure prints "_ " after the shorter name: the space, in the
// cursor's colours, covers the removed character. The list stays.
TEST(Picker, BackspaceErasesTheLastCharacter) {
    test::TempDir dir;
    makeDisk(dir);
    const auto result =
        test::runTape(dir, "key F5\nkey Backspace\nkey Backspace\nkey Backspace\nscreen s.txt\nattrs a.txt\n",
                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    auto expected = dialogScreen(false, "C", listRows(rootLoad, 0));
    expected.put(7, 14, 0x9E, "   ");
    expectScreen(dir, "s.txt", "a.txt", expected);
}

// Enter on a file entry loads it, by the name the picker made.
TEST(Picker, EnterOnAFileLoadsIt) {
    test::TempDir dir;
    makeDisk(dir);
    const auto result = test::runTape(dir,
                                      "key F5\nkey Down\nkey Down\nkey Down\nkey Enter\nwait 10\nscreen e.txt\n"
                                      "key F10\nkey Enter\nkey Y\n",
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("e.txt").find("Filename: B.SRL"), std::string::npos) << dir.read("e.txt");
    // F10 then Enter on the directory A lists A; a second Enter on "." goes
    // up again, so the script has not been written anywhere.
    EXPECT_EQ(dir.read("disk/b.srl"), "B SCRIPT\r\n");
}

// Enter on a script in Save mode asks before it writes over it.
TEST(Picker, EnterOnAScriptInSaveModeOverwrites) {
    test::TempDir dir;
    makeDisk(dir);
    const auto result = test::runTape(dir,
                                      "key F5\nkey Down\nkey Down\nkey Enter\n"                     // loads a.srl
                                      "key F10\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Y\n",  // over b.srl
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::string line = "A SCRIPT";
    line.resize(32, ' ');
    EXPECT_EQ(dir.read("disk/b.srl"), line + "\r\n");
    EXPECT_EQ(dir.read("disk/A.SRL"), "A SCRIPT\r\n");
}

// The next dialog starts where the last one ended; the program itself is
// back in the start directory meanwhile.
TEST(Picker, NextDialogStartsInTheRememberedDirectory) {
    test::TempDir dir;
    makeDisk(dir);
    const auto result =
        test::runTape(dir, "key F5\nkey Enter\nkey Esc\nkey F10\nscreen s.txt\nattrs a.txt\n", driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    expectScreen(dir, "s.txt", "a.txt",
                 dialogScreen(true, "C:\\A\\.", listRows({"[.]", "[..]", "[INNER]", "in.srl", "C:"}, 0)));
}

// A floppy drive is offered from the CMOS without being touched; choosing
// one without a disk ends in the disk error box, and the next dialog
// starts in the start directory.
TEST(Picker, FloppyWithoutADiskShowsTheDiskErrorBox) {
    test::TempDir dir;
    makeDisk(dir);
    const auto run = test::files::runCapturingPause(
        dir, "key F5\nkey End\nkey Up\nkey Enter\nwait 10000\nscreen e.txt\nkey F5\nscreen s.txt\n",
        driveC(dir, {"--drive", "A=" + (dir.path() / "no-disk").string()}));
    ASSERT_EQ(run.result.status, 0) << run.result.messages();
    const std::vector<std::string> withFloppy{"[A]", "[B]", "a.srl", "b.srl", "note.txt", "A:", "C:"};
    auto box = dialogScreen(false, "C:\\", listRows(withFloppy, 5));
    for (int row = 4; row <= 7; ++row)
        box.put(row, 10, 0x0E, "║                                                           ║");
    box.put(4, 11, 0x0C, "               There has been a disk error.                ");
    box.put(6, 11, 0x0F, "  Make Sure The Drive Is Ready And The File Name Is Valid. ");
    EXPECT_TRUE(run.screen == box.screenText()) << test::firstDifference(box.screenText(), run.screen);
    EXPECT_TRUE(run.attrs == box.attrsText()) << test::firstDifference(box.attrsText(), run.attrs);
    EXPECT_NE(dir.read("e.txt").find("Valid Editor Keys"), std::string::npos);
    expectScreen(dir, "s.txt", "", dialogScreen(false, "C:\\A", listRows(withFloppy, 0)));
}

}  // namespace
