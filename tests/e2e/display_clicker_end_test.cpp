// A presentation remote cannot damage the script: at the end of the text
// its keys (Page Down, Page Up, B, .) keep the display standing, and once
// the display has handed back to the editor a remote's key within the next
// second is dropped there. The script is saved and compared byte for byte.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "e2e/files_tapes.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;

const std::string script = "text Good evening\nkey Enter\ntext and welcome\nkey Ctrl+Home\n";
const std::string save = "key F10\n" + erased(20) + "text TALK\nkey Enter\n";

std::string savedScript(const std::string& first) { return scriptLine(first) + scriptLine("and welcome"); }

boost::json::object state(const test::TempDir& dir, const std::string& name) {
    return boost::json::parse(dir.read(name)).as_object();
}

class ClickerAtTheEnd : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ClickerAtTheEnd, KeepsTheDisplayStandingAndNeverTypes) {
    test::TempDir dir;
    const std::string tape = script +
                             "key F2\nwait 20000\npicture before.pbm\n"
                             "key B\nkey .\nkey PgDn\nkey PgUp\nkey b\nstate standing.json\npicture after.pbm\n"
                             // Esc ends the stand; the remote's keys at once after are dropped.
                             "key Esc\nkey B\nkey PgDn\nkey .\nstate editor.json\n" +
                             save + "wait 1000\nkey Ctrl+Home\nkey B\nkey F10\n" + erased(20) +
                             "text LATER\nkey Enter\nquit\n";
    const auto result = test::runTape(dir, tape, driveC(dir, GetParam()));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("before.pbm"), dir.read("after.pbm"));
    const auto standing = state(dir, "standing.json");
    EXPECT_EQ(standing.at("screen"), "display");
    EXPECT_EQ(standing.at("atEnd"), true);
    const auto editor = state(dir, "editor.json");
    EXPECT_EQ(editor.at("screen"), "editor");
    EXPECT_EQ(editor.at("line"), 1);
    EXPECT_EQ(editor.at("pos"), 12);  // the end stand keeps the column
    EXPECT_EQ(dir.read("disk/TALK.SRL"), savedScript("Good evening"));
    // A second on, B is a letter again.
    EXPECT_EQ(dir.read("disk/LATER.SRL"), savedScript("Bood evening"));
}

INSTANTIATE_TEST_SUITE_P(Adapters, ClickerAtTheEnd,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--adapter", "ega"},
                                         std::vector<std::string>{"--adapter", "cga"},
                                         std::vector<std::string>{"--adapter", "hercules", "--", "h"}),
                         [](const auto& info) {
                             return std::string(info.param.empty() ? "vga" : info.param[1].c_str());
                         });

// Any other key still ends the stand, and is not typed either; Esc while
// rolling hands back too, after which the remote's keys are dropped.
TEST(ClickerAtTheEndOther, KeysEndTheStandAsBefore) {
    test::TempDir dir;
    const std::string tape =
        script + "key F2\nwait 20000\nkey x\nstate editor.json\nkey F2\nkey Esc\nkey b\nkey PgDn\n" + save;
    const auto result = test::runTape(dir, tape, driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(state(dir, "editor.json").at("screen"), "editor");
    EXPECT_EQ(dir.read("disk/TALK.SRL"), savedScript("Good evening"));
}

}  // namespace
