// Every writer of the program against links planted where it writes: no
// file outside the drive is ever written, emptied or created.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "e2e/files_tapes.h"

namespace {

namespace fs = std::filesystem;
using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;

const std::string precious = "precious, not the program's\n";
const std::string saveSettings = "key Alt+C\nkey S\n";
const std::string typeAndSave = "text HELLO\nkey F10\n" + erased(20) + "text TALK\nkey Enter\n";

struct LinkCase {
    const char* name;
    const char* linkName;  // under disk/, the drive's root and start directory
    const char* target;    // what the link points at, from disk/
    std::string tape;
    bool signalAtTheEnd;  // the run ends as SIGTERM ends it
    std::function<void(const test::TempDir&, const test::TapeResult&)> check;
};

class WriterAgainstALink : public testing::TestWithParam<LinkCase> {};

TEST_P(WriterAgainstALink, NeverWritesOutsideTheDrive) {
    const LinkCase& c = GetParam();
    test::TempDir dir;
    fs::create_directories(dir.path() / "disk");
    dir.write("outside/victim.txt", precious);
    fs::create_symlink(c.target, dir.path() / "disk" / c.linkName);
    const auto result =
        c.signalAtTheEnd ? test::runTapeThenSignal(dir, c.tape, driveC(dir)) : test::runTape(dir, c.tape, driveC(dir));
    EXPECT_EQ(dir.read("outside/victim.txt"), precious);
    EXPECT_FALSE(dir.exists("outside/new.txt")) << "a file was made outside the drive";
    c.check(dir, result);
}

bool isLink(const test::TempDir& dir, const std::string& name) {
    return fs::is_symlink(fs::symlink_status(dir.path() / name));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriterAgainstALink,
    testing::Values(
        // A settings file that leads out of the drive is denied; the link stays.
        LinkCase{"settings_through_a_link_out", "SETUP.DAT", "../outside/victim.txt", saveSettings, false,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 0) << result.messages();
                     EXPECT_TRUE(isLink(dir, "disk/SETUP.DAT"));
                 }},
        LinkCase{"settings_through_a_dangling_link_out", "SETUP.DAT", "../outside/new.txt", saveSettings, false,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 0) << result.messages();
                     EXPECT_TRUE(isLink(dir, "disk/SETUP.DAT"));
                 }},
        // A link inside the drive is replaced by the new file, never followed.
        LinkCase{"settings_through_a_link_inside", "SETUP.DAT", "conf.dat", "key Alt+C\nkey 3\nkey S\n", false,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 0) << result.messages();
                     EXPECT_FALSE(isLink(dir, "disk/SETUP.DAT"));
                     EXPECT_EQ(dir.read("disk/SETUP.DAT").substr(0, 3), " 3 ");
                     EXPECT_FALSE(dir.exists("disk/conf.dat"));
                 }},
        // The old fixed name of the save's temporary file, planted as a link.
        LinkCase{"save_beside_a_planted_temporary_link", "~SRL0000.TMP", "../outside/victim.txt", typeAndSave, false,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 0) << result.messages();
                     EXPECT_EQ(dir.read("disk/TALK.SRL"), scriptLine("HELLO"));
                 }},
        LinkCase{"save_over_a_link_out", "TALK.SRL", "../outside/victim.txt", typeAndSave, false,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 0) << result.messages();
                     EXPECT_TRUE(isLink(dir, "disk/TALK.SRL"));
                 }},
        LinkCase{"save_over_a_dangling_link_out", "TALK.SRL", "../outside/new.txt", typeAndSave, false,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 0) << result.messages();
                     EXPECT_TRUE(isLink(dir, "disk/TALK.SRL"));
                 }},
        // The recovery file takes the next free name and says which.
        LinkCase{"recovery_beside_a_link_out", "RECOV001.SRL", "../outside/victim.txt", "text KEEP ME\n", true,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 143);
                     EXPECT_TRUE(isLink(dir, "disk/RECOV001.SRL"));
                     EXPECT_EQ(dir.read("disk/RECOV002.SRL"), scriptLine("KEEP ME"));
                     EXPECT_NE(result.messages().find("saved as C:\\RECOV002.SRL"), std::string::npos)
                         << result.messages();
                 }},
        LinkCase{"recovery_beside_a_dangling_link_out", "RECOV001.SRL", "../outside/new.txt", "text KEEP ME\n", true,
                 [](const test::TempDir& dir, const test::TapeResult& result) {
                     EXPECT_EQ(result.status, 143);
                     EXPECT_EQ(dir.read("disk/RECOV002.SRL"), scriptLine("KEEP ME"));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
