// Text pasted into the editor goes in before the current line as whole
// lines, word-wrapped as an import wraps; a dropped file opens as F5 opens it.
#include <gtest/gtest.h>

#include <ostream>

#include "e2e/files_tapes.h"
#include "support/document_builder.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;
using test::files::typed;

std::string loadTape(const std::string& name) {
    return "key F5\n" + erased(20) + typed(name) + "key Enter\nwait 3000\n";
}
std::string saveTape(const std::string& name) { return "key F10\n" + erased(20) + typed(name) + "key Enter\n"; }

std::string scriptOf(const std::vector<std::string>& lines) {
    std::string script;
    for (const std::string& line : lines) script += scriptLine(line);
    return script;
}

struct PasteCase {
    const char* name;
    std::vector<std::string> script;  // before the paste
    std::string moves;                // tape lines that place the cursor
    std::string pasted;
    std::vector<std::string> after;
    std::string lineShown;  // the status line's Line after the paste
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class Paste : public testing::TestWithParam<PasteCase> {};

TEST_P(Paste, InsertsWholeLinesBeforeTheCurrentOne) {
    const PasteCase& c = GetParam();
    test::TempDir dir;
    dir.write("disk/TALK.SRL", scriptOf(c.script));
    dir.write("pasted.txt", c.pasted);
    const auto result =
        test::runTape(dir, loadTape("TALK.SRL") + c.moves + "paste pasted.txt\nscreen e.txt\n" + saveTape("OUT"),
                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptOf(c.after));
    EXPECT_NE(dir.read("e.txt").find("Line: " + c.lineShown), std::string::npos) << dir.read("e.txt");
    // The pasted text was never typed: the name of the script stays.
    EXPECT_NE(dir.read("e.txt").find("Filename: TALK.SRL"), std::string::npos);
}

const std::string fox = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";

INSTANTIATE_TEST_SUITE_P(
    Pastes, Paste,
    testing::Values(PasteCase{"lines_before_the_current_one",
                              {"ONE", "TWO", "THREE"},
                              "key Down\n",
                              "a\nb\n",
                              {"ONE", "a", "b", "TWO", "THREE"},
                              "0004"},
                    PasteCase{
                        "without_a_last_line_end", {"ONE", "TWO"}, "", "a\r\nb", {"a", "b", "ONE", "TWO"}, "0003"},
                    PasteCase{"word_wrapped_as_an_import",
                              {"ONE"},
                              "",
                              fox + "\n",
                              {"THE QUICK BROWN FOX JUMPS OVER ", "THE LAZY DOG", "ONE"},
                              "0003"},
                    PasteCase{"blank_lines_kept", {"ONE"}, "", "a\n\nb\n", {"a", "", "b", "ONE"}, "0004"},
                    PasteCase{"below_the_text", {"ONE"}, "key Down\nkey Down\n", "x\n", {"ONE", "", "x"}, "0004"},
                    PasteCase{"transliterated_as_an_import",
                              {"ONE"},
                              "",
                              "\xE2\x80\x9C"
                              "Caf\xC3\xA9\xE2\x80\x9D \xE2\x82\xAC"
                              "5\n",
                              {"\"Cafe\" EUR5", "ONE"},
                              "0002"},
                    PasteCase{"nothing_pasted", {"ONE"}, "", "", {"ONE"}, "0001"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no room for all of it, the paste is cut: the lines that fit go in,
// nothing of the script is lost, and the box of a cut import says so.
TEST(Paste, WithoutRoomIsCutAndSaysSo) {
    test::TempDir dir;
    std::vector<std::string> script;
    for (int k = 1; k <= 998; ++k) script.push_back("LINE " + std::to_string(k));
    dir.write("disk/LONG.SRL", scriptOf(script));
    dir.write("pasted.txt", "p1\np2\np3\np4\np5\n");
    const auto result = test::runTape(
        dir, loadTape("LONG.SRL") + "paste pasted.txt\nscreen box.txt\nkey Space\nscreen e.txt\n" + saveTape("OUT"),
        driveC(dir, {"--memory-rows", "1025"}));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::vector<std::string> after{"p1", "p2"};
    after.insert(after.end(), script.begin(), script.end());
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptOf(after));
    EXPECT_NE(dir.read("box.txt").find("Text too long: the first 2 lines were imported"), std::string::npos)
        << dir.read("box.txt");
    EXPECT_NE(dir.read("e.txt").find("Valid Editor Keys"), std::string::npos);
}

// A paste is one step that Ctrl+Z undoes and Ctrl+Y does again.
TEST(Paste, IsOneStepOfUndo) {
    test::TempDir dir;
    dir.write("disk/TALK.SRL", scriptOf({"ONE", "TWO"}));
    dir.write("pasted.txt", "a\nb\nc\n");
    const auto result = test::runTape(dir,
                                      loadTape("TALK.SRL") + "key Down\npaste pasted.txt\nkey Ctrl+Z\n" +
                                          saveTape("UNDONE") + "key Ctrl+Y\n" + saveTape("REDONE"),
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/UNDONE.SRL"), scriptOf({"ONE", "TWO"}));
    EXPECT_EQ(dir.read("disk/REDONE.SRL"), scriptOf({"ONE", "a", "b", "c", "TWO"}));
}

// A paste while a dialog waits means nothing there: it is dropped, not
// kept to land later.
TEST(Paste, OutsideTheEditorIsDropped) {
    test::TempDir dir;
    dir.write("pasted.txt", "lost\n");
    const auto result =
        test::runTape(dir, "key F1\npaste pasted.txt\nwait 100\nkey Esc\nwait 100\n" + saveTape("OUT"), driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_FALSE(dir.exists("disk/OUT.SRL"));  // an empty script: nothing saved
    EXPECT_EQ(result.bells(), 1);
}

// The key that leads back to the editor comes after the paste: it finds
// the paste dropped, also when it comes at once.
TEST(Paste, OutsideTheEditorIsDroppedBeforeTheKeyAfterIt) {
    struct Case {
        const char* name;
        std::string tape;  // the paste, then Esc back to the editor
    };
    const Case cases[] = {
        {"help_page", "key F1\npaste pasted.txt\nkey Esc\n"},
        {"rolling_display", "text Rolling\nkey Home\nkey F2\npaste pasted.txt\nkey Esc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        dir.write("pasted.txt", "lost\n");
        const auto result = test::runTape(dir, c.tape + "wait 100\nscreen e.txt\n", driveC(dir));
        ASSERT_EQ(result.status, 0) << result.messages();
        EXPECT_EQ(dir.read("e.txt").find("lost"), std::string::npos) << dir.read("e.txt");
        EXPECT_NE(dir.read("e.txt").find("Line: 0001"), std::string::npos) << dir.read("e.txt");
    }
}

// A file dropped on the program opens as F5 opens it: a script is loaded,
// a document imported, and the next dialog starts in its folder.
TEST(Drop, OpensTheFile) {
    test::TempDir dir;
    dir.write("disk/TALKS/My Talk.docx", test::docxBytes("<w:p><w:r><w:t>Dropped in</w:t></w:r></w:p>"));
    dir.write("disk/TALKS/KEEP.SRL", scriptLine("Kept"));
    const auto result = test::runTape(dir,
                                      "drop disk/TALKS/My Talk.docx\nwait 3000\nscreen e.txt\n" + saveTape("C:\\OUT") +
                                          "drop disk/TALKS/KEEP.SRL\nwait 3000\nscreen k.txt\n",
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/OUT.SRL"), scriptLine("Dropped in"));
    EXPECT_NE(dir.read("e.txt").find("Filename: MY_TAL~1.DOC"), std::string::npos) << dir.read("e.txt");
    EXPECT_NE(dir.read("k.txt").find("Kept"), std::string::npos);
    EXPECT_NE(dir.read("k.txt").find("Filename: KEEP.SRL"), std::string::npos) << dir.read("k.txt");
}

}  // namespace

namespace {

// In the file dialog a paste is typed into the name field (its first line),
// and a dropped file gives its DOS path there; Enter loads it.
TEST(Paste, InTheLoadDialogIsAName) {
    test::TempDir dir;
    dir.write("disk/TALKS/SPEECH.TXT", "From the pasted name");
    dir.write("disk/TALKS/Long Name.txt", "From the dropped file");
    dir.write("name.txt", "c:\\talks\\speech.txt\nsecond line\n");
    const auto result = test::runTape(dir,
                                      "key F5\n" + erased(20) +
                                          "paste name.txt\nscreen d.txt\nkey Enter\nwait 3000\n"
                                          "screen e.txt\nkey F5\ndrop disk/TALKS/Long Name.txt\nscreen f.txt\n"
                                          "key Enter\nwait 3000\nscreen g.txt\n",
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("d.txt").find("C:\\TALKS\\SPEECH.TXT_"), std::string::npos) << dir.read("d.txt");
    EXPECT_NE(dir.read("e.txt").find("From the pasted name"), std::string::npos) << dir.read("e.txt");
    EXPECT_NE(dir.read("f.txt").find("C:\\TALKS\\LONG_N~1.TXT_"), std::string::npos) << dir.read("f.txt");
    EXPECT_NE(dir.read("g.txt").find("From the dropped file"), std::string::npos) << dir.read("g.txt");
}

}  // namespace
