/*
 * Plays key tapes against the program and checks what saving a script does to the files on drive
 * C: and to the screen. A test puts its input files under disk, joins key, text and screen lines
 * into a tape, runs it, and then reads back the script files and the screen files the tape wrote.
 * The SaveFirst tests also use those screen files to tell whether the program was still running
 * after a save. Each test makes its own TempDir, so no files are shared between them.
 */
#include <gtest/gtest.h>

#include "e2e/files_tapes.h"
#include "support/file_size_limit.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;
using test::files::typed;

// Down 29 times from line 1 reaches line 30, buffer row 40.
// (A command key empties the type-ahead, so each goes on its own line.)
std::string toLine30() {
    std::string tape;
    for (int k = 0; k < 29; ++k) tape += "key Down\n";
    return tape;
}

// A script loaded from a file, then saved under a typed name (the field is
// erased first, whatever the picker put there).
std::string loadThenSave(const std::string& loadName, const std::string& saveName) {
    // The pieces can be joined as they stand because erased and typed both end in a line break, so
    // the Enter that follows starts a tape line of its own.
    return "key F5\n" + erased(20) + typed(loadName) + "key Enter\nkey F10\n" + erased(20) + typed(saveName) +
           "key Enter\n";
}

TEST(SaveScript, OnlyTextOnRow40WritesThirtyLines) {
    test::TempDir dir;
    const auto result =
        test::runTape(dir, toLine30() + "text SPEECH\nkey F10\n" + erased(20) + "text TALK\nkey Enter\nscreen e.txt\n",
                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::string expected;
    // Runs from 1 to 29, so 29 blank lines stand before the text: the empty rows above it must be
    // written out as well.
    for (int line = 1; line < 30; ++line) expected += scriptLine("");
    expected += scriptLine("SPEECH");
    // A line is 32 characters plus CR LF, 34 bytes, and 30 lines of 34 bytes make 1020.
    EXPECT_EQ(expected.size(), 1020u);
    EXPECT_EQ(dir.read("disk/TALK.SRL"), expected);
    // The status line names the file saved.
    EXPECT_NE(dir.read("e.txt").find("Filename: TALK.SRL"), std::string::npos) << dir.read("e.txt");
}

// One typed name and where it must end up. savedAs is a host path with forward slashes and may
// include a folder, while statusName is the bare name looked for after "Filename: ".
struct NameCase {
    const char* name;
    std::vector<std::string> directories;  // made under the drive's root first
    const char* typedName;
    const char* savedAs;  // under disk/
    const char* statusName;
};

class SaveName : public testing::TestWithParam<NameCase> {};

TEST_P(SaveName, SavesUnderThisName) {
    const NameCase& c = GetParam();
    test::TempDir dir;
    dir.write("disk/IN.SRL", scriptLine("HELLO"));
    for (const auto& directory : c.directories) std::filesystem::create_directories(dir.path() / "disk" / directory);
    const auto result = test::runTape(dir, loadThenSave("IN.SRL", c.typedName) + "screen e.txt\n", driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read(std::string("disk/") + c.savedAs), scriptLine("HELLO"));
    EXPECT_NE(dir.read("e.txt").find(std::string("Filename: ") + c.statusName), std::string::npos);
    // Nothing but the saved file is left behind.
    int entries = 0;
    // The walk is recursive because a case may save into a subfolder such as TALKS.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path() / "disk")) {
        // The bool adds 1 for a file and 0 for a folder, so the folders made for a case do not
        // change the count.
        entries += entry.is_regular_file();
    }
    // The two files are IN.SRL, written by the test, and the one just saved.
    EXPECT_EQ(entries, 2);
}

// The blank at the end of "ABCDEFGH.SRL " makes the search fail if the status line runs on with
// more of the name. In the last case the name is cut at the dot of TALKS.V2, which leaves
// C:\TALKS, and .SRL is added: the file lands in the root, and the folder TALKS.V2 need not exist.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveName,
    testing::Values(NameCase{"bare_name_gets_srl", {}, "SPEECH", "SPEECH.SRL", "SPEECH.SRL"},
                    NameCase{
                        "extension_replaced", {"TALKS"}, "C:\\TALKS\\SPEECH.TXT", "TALKS/SPEECH.SRL", "SPEECH.SRL"},
                    NameCase{"lower_case_typed_shows_in_capitals", {}, "notes.txt", "NOTES.SRL", "NOTES.SRL"},
                    // DOS cuts a long name to 8.3; the status line names the file written.
                    NameCase{"long_name_shows_as_written", {}, "ABCDEFGHIJKLMNOP", "ABCDEFGH.SRL", "ABCDEFGH.SRL "},
                    // The last dot is taken wherever it stands, in a directory name too.
                    NameCase{"dot_in_a_directory_name", {}, "C:\\TALKS.V2\\SPEECH", "TALKS.SRL", "TALKS.SRL"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveScript, NameEndingInBackslashKeepsTheDialogOpen) {
    test::TempDir dir;
    dir.write("disk/IN.SRL", scriptLine("HELLO"));
    // The typed text has two blanks after the backslash, so the case covers a name whose backslash
    // is followed by blanks alone.
    const auto result =
        test::runTape(dir, "key F5\ntext IN.SRL\nkey Enter\nkey F10\ntext SUB\\  \nkey Enter\nscreen s.txt\n",
                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("s.txt").find("Save Current File"), std::string::npos);
}

TEST(SaveScript, SixtySeventhCharacterIsDropped) {
    test::TempDir dir;
    const std::string name = "C:\\" + std::string(63, 'A') + "BC";  // 66 then 67 characters
    const auto result =
        test::runTape(dir, "key F10\n" + erased(20) + typed(name) + "screen s.txt\nattrs a.txt\n", driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    const std::string kept = name.substr(0, 66);
    // The kept name fills columns 12 to 77 and the cursor stands at 78. The disk folder is empty,
    // so the list holds just the drive entry.
    test::files::expectScreen(dir, "s.txt", "a.txt",
                              test::files::dialogScreen(true, kept, test::files::listRows({"C:"}, 0)));
}

// The answer is a key name as the tape writes it, such as Esc, because it is put straight after
// "key ".
struct OverwriteCase {
    const char* name;
    const char* answer;
    bool replaced;
};

class Overwrite : public testing::TestWithParam<OverwriteCase> {};

TEST_P(Overwrite, AsksFirst) {
    const OverwriteCase& c = GetParam();
    test::TempDir dir;
    dir.write("disk/IN.SRL", scriptLine("NEW"));
    dir.write("disk/OLD.SRL", "old version\r\n");
    // The screen and its attributes are taken while the question is still open; e.txt is taken
    // after the answer.
    const auto result = test::runTape(
        dir, loadThenSave("IN.SRL", "OLD") + "screen q.txt\nattrs qa.txt\nkey " + c.answer + "\nscreen e.txt\n",
        driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/OLD.SRL"), c.replaced ? scriptLine("NEW") : "old version\r\n");
    // The question over the dialog, with its shadow.
    auto expected = test::files::dialogScreen(true, "OLD", test::files::listRows({"in.srl", "old.srl", "C:"}, 0));
    // The shadow is the box's area moved one row down and one column right. It has to be coloured
    // before the box is drawn, since the box then covers the shared cells and leaves the shadow at
    // the lower and right edges; the other way round, the box itself would be recoloured.
    expected.recolour(5, 28, 7, 54, 0x08);
    expected.put(4, 27, 0x0C, "╔═════════════════════════╗");
    expected.put(5, 27, 0x0C, "║                         ║");
    expected.put(6, 27, 0x0C, "╚═════════════════════════╝");
    // Goes in after the box's blank middle row, which would otherwise wipe the text out.
    expected.put(5, 29, 0x0F, "File Exists, Overwrite?");
    test::files::expectScreen(dir, "q.txt", "qa.txt", expected);
    // Whatever the answer, the dialog is gone and the editor is back.
    EXPECT_NE(dir.read("e.txt").find("Valid Editor Keys"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Answers, Overwrite,
                         testing::Values(OverwriteCase{"yes_replaces", "Y", true},
                                         OverwriteCase{"lower_case_yes_replaces", "y", true},
                                         OverwriteCase{"no_keeps", "N", false},
                                         OverwriteCase{"esc_keeps", "Esc", false},
                                         OverwriteCase{"enter_keeps", "Enter", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty script writes nothing: no new file, no emptied file, no question.
TEST(SaveScript, EmptyScriptTouchesNoFile) {
    test::TempDir dir;
    dir.write("disk/OLD.SRL", "old version\r\n");
    // Tries a name that is free and then one that is taken, because the second would bring up the
    // overwrite question if the empty script were not caught earlier.
    const auto result = test::runTape(dir,
                                      "key F10\n" + erased(20) +
                                          "text NEW\nkey Enter\nscreen e1.txt\n"
                                          "key F10\n" +
                                          erased(20) + "text OLD\nkey Enter\nscreen e2.txt\n",
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    // One bell for each of the two refused saves.
    EXPECT_EQ(result.bells(), 2);
    EXPECT_FALSE(dir.exists("disk/NEW.SRL"));
    EXPECT_EQ(dir.read("disk/OLD.SRL"), "old version\r\n");
    // The refused name must not become the script's name, so the status line still shows the old
    // one both times.
    for (const char* screen : {"e1.txt", "e2.txt"}) {
        EXPECT_NE(dir.read(screen).find("Filename: UNTITLED.TXT"), std::string::npos) << screen;
    }
}

// A save that fails part way (here the file size limit, as a full disk
// would) leaves the old version whole and no temporary file behind.
TEST(SaveScript, FailingWriteKeepsThePreviousVersion) {
    test::TempDir dir;
    std::string big;
    // 300 lines of 34 bytes make 10200 bytes, more than the limit of 8192 set below, so the save
    // breaks off after some of the data could have been written. A script under 241 lines would
    // fit and the test would prove nothing.
    for (int line = 0; line < 300; ++line) big += scriptLine("LINE " + std::to_string(line));
    dir.write("disk/IN.SRL", big);
    dir.write("disk/OLD.SRL", "old version\r\n");
    const std::string tape = loadThenSave("IN.SRL", "OLD") + "key Y\nscreen e.txt\n";

    // The limit lives inside the lambda, so it covers the run alone: IN.SRL is written in full
    // before it, and the checks come after it has ended.
    const auto run = [&] {
        test::FileSizeLimit limit(8192);
        return test::files::runCapturingPause(dir, tape, driveC(dir));
    }();

    ASSERT_EQ(run.result.status, 0) << run.result.messages();
    EXPECT_EQ(dir.read("disk/OLD.SRL"), "old version\r\n");
    // The message is looked for in the screen captured at the first long pause, as e.txt is taken
    // later, when the editor is back.
    EXPECT_NE(run.screen.find("There has been a disk error."), std::string::npos) << run.screen;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "disk")) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no set order, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"IN.SRL", "OLD.SRL"}));
    EXPECT_NE(dir.read("e.txt").find("Valid Editor Keys"), std::string::npos);
}

// "Save First?" Y ends the program after a completed save, and only then.
TEST(SaveFirst, CompletedSaveEndsTheProgram) {
    test::TempDir dir;
    dir.write("disk/IN.SRL", scriptLine("HELLO"));
    // The tape goes on with a screen line after the save. If the program has ended by then,
    // after.txt is never written, which is what the last check relies on.
    const auto result = test::runTape(dir,
                                      "key F5\ntext IN.SRL\nkey Enter\nkey Esc\nkey Y\n" + erased(20) +
                                          "text OUT\nkey Enter\nscreen after.txt\n",
                                      driveC(dir));
    EXPECT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptLine("HELLO"));
    EXPECT_FALSE(dir.exists("after.txt"));
}

TEST(SaveFirst, LeftSaveDialogDoesNotEndALaterSave) {
    test::TempDir dir;
    dir.write("disk/IN.SRL", scriptLine("HELLO"));
    // Y asks for a save and then an end, but Esc leaves the dialog. The later F10 save must not
    // pick up that earlier wish to end: e2.txt exists only if the program is still running after
    // it.
    const auto result = test::runTape(dir,
                                      "key F5\ntext IN.SRL\nkey Enter\nkey Esc\nkey Y\nkey Esc\nscreen e1.txt\n"
                                      "key F10\n" +
                                          erased(20) + "text OUT\nkey Enter\nscreen e2.txt\n",
                                      driveC(dir));
    EXPECT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptLine("HELLO"));
    EXPECT_NE(dir.read("e1.txt").find("Valid Editor Keys"), std::string::npos);
    EXPECT_NE(dir.read("e2.txt").find("Filename: OUT.SRL"), std::string::npos);
}

TEST(SaveFirst, FailedSaveDoesNotEndTheProgram) {
    test::TempDir dir;
    dir.write("disk/IN.SRL", scriptLine("HELLO"));
    // The folder NOSUCH is not made, so the first save cannot succeed. The tape then waits before
    // e1.txt, which must show the editor, and an ordinary F10 save must work without ending the
    // program.
    const auto result = test::runTape(dir,
                                      "key F5\ntext IN.SRL\nkey Enter\nkey Esc\nkey Y\n" + erased(20) +
                                          "text C:\\NOSUCH\\OUT\nkey Enter\nwait 5000\nscreen e1.txt\n"
                                          "key F10\n" +
                                          erased(20) + "text OUT\nkey Enter\nscreen e2.txt\n",
                                      driveC(dir));
    EXPECT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("e1.txt").find("Valid Editor Keys"), std::string::npos);
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptLine("HELLO"));
    EXPECT_NE(dir.read("e2.txt").find("Filename: OUT.SRL"), std::string::npos);
}

TEST(SaveFirst, EmptyScriptSaveDoesNotEndTheProgram) {
    test::TempDir dir;
    const auto result =
        test::runTape(dir, "key Esc\nkey Y\n" + erased(20) + "text OUT\nkey Enter\nscreen e.txt\n", driveC(dir));
    EXPECT_EQ(result.status, 0) << result.messages();
    // The single bell marks the refused save; e.txt then shows that the program went on.
    EXPECT_EQ(result.bells(), 1);
    EXPECT_FALSE(dir.exists("disk/OUT.SRL"));
    EXPECT_NE(dir.read("e.txt").find("Valid Editor Keys"), std::string::npos);
}

}  // namespace
