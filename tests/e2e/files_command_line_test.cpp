// A word on the command line that names a file opens it at start, as F5
// opens a typed name; the other words stay the command tail.
#include <gtest/gtest.h>

#include <ostream>

#include "e2e/files_tapes.h"
#include "support/document_builder.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;
using test::files::typed;

std::string saveTape(const std::string& name) { return "key F10\n" + erased(20) + typed(name) + "key Enter\n"; }

struct StartCase {
    const char* name;
    std::string fileName;  // written in the drive's folder; empty for none
    std::string content;
    std::vector<std::string> words;  // after the options: "FILE" stands for the file's path
    std::string saved;               // the script saved after the start, empty for an empty script
    std::string statusName;          // the status line's name
    std::string mode;                // the editor's video mode: 07 when the tail forced Hercules
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartFile : public testing::TestWithParam<StartCase> {};

TEST_P(StartFile, OpensAsF5Would) {
    const StartCase& c = GetParam();
    test::TempDir dir;
    std::vector<std::string> options = driveC(dir);
    if (!c.fileName.empty()) dir.write("disk/" + c.fileName, c.content);
    for (const std::string& word : c.words) {
        options.push_back(word == "FILE" ? (dir.path() / "disk" / c.fileName).string() : word);
    }
    const auto result = test::runTape(dir, "wait 3000\nscreen e.txt\nmode m.txt\n" + saveTape("C:\\OUT"), options);
    ASSERT_EQ(result.status, 0) << result.messages();
    const std::string editor = dir.read("e.txt");
    EXPECT_NE(editor.find("Filename: " + c.statusName), std::string::npos) << editor;
    EXPECT_EQ(dir.read("m.txt"), c.mode + "\n");
    if (c.saved.empty()) {
        EXPECT_FALSE(dir.exists("disk/OUT.SRL"));
    } else {
        EXPECT_EQ(dir.read("disk/OUT.SRL"), c.saved);
    }
}

const std::string talk = scriptLine("Good evening") + scriptLine("") + scriptLine("everyone.");

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartFile,
    testing::Values(
        StartCase{"a_script_is_loaded", "TALK.SRL", talk, {"FILE"}, talk, "TALK.SRL", "03"},
        StartCase{
            "a_document_is_imported_by_its_short_name",
            "My Talk.docx",
            test::docxBytes("<w:p><w:r><w:t>Good evening</w:t></w:r></w:p><w:p><w:r><w:t>everyone.</w:t></w:r></w:p>"),
            {"FILE"},
            talk,
            "MY_TAL~1.DOC",
            "03"},
        StartCase{"a_file_and_a_tail_word",
                  "speech.txt",
                  "Good evening\r\n\r\neveryone.",
                  {"FILE", "h"},
                  talk,
                  "SPEECH.TXT",
                  "07"},
        StartCase{"after_the_separator_a_file_is_tail", "speech.txt", "x", {"--", "FILE"}, "", "UNTITLED.TXT", "07"},
        StartCase{"a_word_that_names_no_file_is_tail", "", "", {"hush"}, "", "UNTITLED.TXT", "07"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file the program cannot read (here: outside every drive) gives the box
// a failed F5 gives, and the editor starts empty.
TEST(StartFile, ThatCannotBeReadGivesTheDiskErrorBox) {
    test::TempDir dir;
    dir.write("outside.txt", "Not on any drive");
    auto options = driveC(dir);
    options.push_back((dir.path() / "outside.txt").string());
    const auto run = test::files::runCapturingPause(dir, "screen e.txt\n" + saveTape("C:\\OUT"), options);
    ASSERT_EQ(run.result.status, 0) << run.result.messages();
    EXPECT_NE(run.screen.find("There has been a disk error."), std::string::npos) << run.screen;
    EXPECT_NE(dir.read("e.txt").find("Filename: UNTITLED.TXT"), std::string::npos) << dir.read("e.txt");
    EXPECT_FALSE(dir.exists("disk/OUT.SRL"));
}

TEST(StartFile, AFolderIsSaidToBeOne) {
    test::TempDir dir;
    auto options = driveC(dir);
    std::filesystem::create_directories(dir.path() / "disk" / "talks");
    options.push_back((dir.path() / "disk" / "talks").string());
    const auto result = test::runTape(dir, "screen box.txt\nkey Space\nscreen e.txt\n", options);
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("box.txt").find("This is a folder, not a file."), std::string::npos) << dir.read("box.txt");
    EXPECT_NE(dir.read("e.txt").find("Valid Editor Keys"), std::string::npos);
}

// The next F5 starts in the folder of the file that was opened.
TEST(StartFile, TheNextDialogStartsInItsFolder) {
    test::TempDir dir;
    dir.write("disk/TALKS/ONE.TXT", "One");
    dir.write("disk/TALKS/TWO.TXT", "Two");
    auto options = driveC(dir);
    options.push_back((dir.path() / "disk" / "TALKS" / "ONE.TXT").string());
    const auto result = test::runTape(dir, "wait 3000\nkey F5\nscreen d.txt\nkey Esc\n", options);
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("d.txt").find("C:\\TALKS\\"), std::string::npos) << dir.read("d.txt");
}

}  // namespace
