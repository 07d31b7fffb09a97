// Ctrl+Z undoes the editor's changes one command at a time, Ctrl+Y redoes
// them: typing in one line, Enter, the joins of Backspace and Del, Alt+I,
// Alt+D, a load and an import. After each undo the script is saved and
// compared byte for byte, on every adapter.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "e2e/files_tapes.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;

std::string saveAs(const std::string& name) { return "key F10\n" + erased(20) + "text " + name + "\nkey Enter\n"; }

std::string script(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += scriptLine(line);
    return bytes;
}

boost::json::object state(const test::TempDir& dir, const std::string& name) {
    return boost::json::parse(dir.read(name)).as_object();
}

class Undo : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Undo, StepsBackThroughEachCommandAndForwardAgain) {
    test::TempDir dir;
    // The commands, each leaving the script as the comment says.
    const std::string edits =
        "text Good evening\n"            // Good evening
        "key Enter\ntext and welcome\n"  // Good evening / and welcome
        // Each command key empties the type-ahead first: one key a line.
        "key Ins\nkey Home\nkey Right\nkey Right\nkey Right\nkey Right\nkey Enter\n"  // Good evening / and / welcome
        "key Up\nkey Home\nkey Alt+I\n"      // Good evening / (blank) / and / welcome
        "key Down\nkey Backspace\n"          // Good evening / and / welcome
        "key Alt+D\n"                        // Good evening / welcome
        "key Ctrl+Home\nkey End\nkey Del\n"  // Good eveningwelcome
        "state edited.json\n";
    const std::vector<std::vector<std::string>> stepsBack{
        {"Good evening", "welcome"},
        {"Good evening", "and", "welcome"},
        {"Good evening", "", "and", "welcome"},
        {"Good evening", "and", "welcome"},
        {"Good evening", "and welcome"},
        {"Good evening"},
        {},
    };
    std::string tape = edits;
    // An empty script is saved as no file at all: its state says it.
    for (std::size_t i = 0; i < stepsBack.size(); ++i) {
        tape += "key Ctrl+Z\nstate u" + std::to_string(i) + ".json\n";
        if (!stepsBack[i].empty()) tape += saveAs("U" + std::to_string(i));
    }
    // Nothing more to undo; then forward again, and a change in between
    // drops the rest.
    tape += "key Ctrl+Z\nstate nothing.json\nkey Ctrl+Y\nkey Ctrl+Y\n" + saveAs("REDONE") + "key Ctrl+Y\nkey Ctrl+Z\n" +
            saveAs("REDO3") + "key Ctrl+Home\ntext X\nkey Ctrl+Y\n" + saveAs("CHANGED");
    const auto result = test::runTape(dir, tape, driveC(dir, GetParam()));
    ASSERT_EQ(result.status, 0) << result.messages();
    for (std::size_t i = 0; i < stepsBack.size(); ++i) {
        if (stepsBack[i].empty()) {
            EXPECT_EQ(state(dir, "u" + std::to_string(i) + ".json").at("textLines"), 0);
        } else {
            EXPECT_EQ(dir.read("disk/U" + std::to_string(i) + ".SRL"), script(stepsBack[i])) << "after undo " << i + 1;
        }
    }
    EXPECT_EQ(state(dir, "nothing.json").at("textLines"), 0);
    EXPECT_EQ(dir.read("disk/REDONE.SRL"), script({"Good evening", "and welcome"}));
    EXPECT_EQ(dir.read("disk/REDO3.SRL"), script({"Good evening", "and welcome"}));
    EXPECT_EQ(dir.read("disk/CHANGED.SRL"), script({"Xood evening", "and welcome"}));
    // The cursor goes back to where the undone command found it.
    const auto edited = state(dir, "edited.json");
    EXPECT_EQ(edited.at("line"), 1);
    const auto join = state(dir, "u0.json");
    EXPECT_EQ(join.at("line"), 1);
    EXPECT_EQ(join.at("pos"), 13);
    const auto deleted = state(dir, "u1.json");
    EXPECT_EQ(deleted.at("line"), 2);
    const auto typing = state(dir, "u5.json");
    EXPECT_EQ(typing.at("line"), 2);
    EXPECT_EQ(typing.at("pos"), 1);
}

INSTANTIATE_TEST_SUITE_P(Adapters, Undo,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--adapter", "ega"},
                                         std::vector<std::string>{"--adapter", "cga"},
                                         std::vector<std::string>{"--adapter", "hercules"}),
                         [](const auto& info) {
                             return std::string(info.param.empty() ? "vga" : info.param[1].c_str());
                         });

// A load and an import each replace the script in one step.
TEST(UndoLoad, ALoadAndAnImportAreOneStepEach) {
    test::TempDir dir;
    const auto options = driveC(dir);
    dir.write("disk/TALK.SRL", script({"Loaded one", "loaded two"}));
    dir.write("disk/NOTES.TXT", "Imported words here.\r\n");
    const std::string load = "key F5\n" + erased(20) + "text TALK.SRL\nkey Enter\n";
    // The import reads the keys as it converts (Esc stops it): the tape waits.
    const std::string import = "key F5\n" + erased(20) + "text NOTES.TXT\nkey Enter\nwait 100\n";
    const auto result = test::runTape(dir,
                                      "text Typed first\n" + load + import + saveAs("BOTH") + "key Ctrl+Z\n" +
                                          saveAs("LOADED") + "key Ctrl+Z\n" + saveAs("TYPED"),
                                      options);
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/BOTH.SRL"), script({"Imported words here."}));
    EXPECT_EQ(dir.read("disk/LOADED.SRL"), script({"Loaded one", "loaded two"}));
    EXPECT_EQ(dir.read("disk/TYPED.SRL"), script({"Typed first"}));
}

}  // namespace
