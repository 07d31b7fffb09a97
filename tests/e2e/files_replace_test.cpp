// A file that a save replaces keeps what it was (its permissions, owner and
// group), and a save leaves nothing behind, whatever earlier runs left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "e2e/files_tapes.h"

namespace {

namespace fs = std::filesystem;
using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;

const std::string saveTalk = "text HELLO\nkey F10\n" + erased(20) + "text TALK\nkey Enter\n";

struct stat statOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

struct ModeCase {
    const char* name;
    const char* file;  // under disk/
    mode_t mode;       // given to the old file
    std::string tape;  // saves over it
};

class Replaced : public testing::TestWithParam<ModeCase> {};

TEST_P(Replaced, KeepsItsPermissions) {
    const ModeCase& c = GetParam();
    test::TempDir dir;
    const fs::path file = dir.path() / "disk" / c.file;
    dir.write(std::string("disk/") + c.file, "old\r\n");
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const auto result = test::runTape(dir, c.tape, driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read(std::string("disk/") + c.file), "old\r\n") << "not replaced";
    EXPECT_EQ(statOf(file).st_mode & 07777, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Files, Replaced,
                         testing::Values(ModeCase{"private_script", "TALK.SRL", 0600, saveTalk + "key Y\n"},
                                         ModeCase{"shared_script", "TALK.SRL", 0664, saveTalk + "key Y\n"},
                                         ModeCase{"private_settings", "SETUP.DAT", 0640, "key Alt+C\nkey 3\nkey S\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The superuser may give the new version the old one's owner and group.
TEST(Replaced, KeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
    test::TempDir dir;
    dir.write("disk/TALK.SRL", "old\r\n");
    const fs::path file = dir.path() / "disk" / "TALK.SRL";
    ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
    const auto result = test::runTape(dir, saveTalk + "key Y\n", driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/TALK.SRL"), scriptLine("HELLO"));
    EXPECT_EQ(statOf(file).st_uid, 1234u);
    EXPECT_EQ(statOf(file).st_gid, 5678u);
}

// A new file gets the usual permissions under the umask.
TEST(Replaced, ANewFileFollowsTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        test::TempDir dir;
        const mode_t previous = ::umask(mask);
        const auto result = test::runTape(dir, saveTalk, driveC(dir));
        ::umask(previous);
        ASSERT_EQ(result.status, 0) << result.messages();
        EXPECT_EQ(statOf(dir.path() / "disk" / "TALK.SRL").st_mode & 07777, 0666 & ~mask);
    }
}

void makeOld(const fs::path& path) {
    const std::time_t anHourAgo = std::time(nullptr) - 3600;
    const struct timespec times[2] = {{anHourAgo, 0}, {anHourAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// What earlier runs left (a kill between writing and naming) goes at the
// next start and the next save, when it is the program's own and no longer
// being written; anything else stays.
TEST(Leftovers, TheProgramsOwnOldTemporaryFilesAreRemoved) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "at a save" : "at the start");
        test::TempDir dir;
        for (const char* name :
             {".~SRL0123ABCD.TMP", "~SRL0000.TMP", ".~SRL89ABCDEF.TMP", "NOTES.TMP", "~SRLXYZ.TMP"}) {
            dir.write(std::string("disk/") + name, "x");
        }
        fs::create_symlink("NOTES.TMP", dir.path() / "disk" / "~SRL0001.TMP");
        for (const char* name : {".~SRL0123ABCD.TMP", "~SRL0000.TMP", "NOTES.TMP", "~SRLXYZ.TMP", "~SRL0001.TMP"}) {
            makeOld(dir.path() / "disk" / name);
        }
        const auto result = test::runTape(dir, save ? saveTalk : "quit\n", driveC(dir));
        ASSERT_EQ(result.status, 0) << result.messages();
        EXPECT_FALSE(dir.exists("disk/.~SRL0123ABCD.TMP"));
        EXPECT_FALSE(dir.exists("disk/~SRL0000.TMP"));
        // Fresh: perhaps another run is writing it now.
        EXPECT_TRUE(dir.exists("disk/.~SRL89ABCDEF.TMP"));
        // Not names of the program's, or not a file of its own.
        EXPECT_TRUE(dir.exists("disk/NOTES.TMP"));
        EXPECT_TRUE(dir.exists("disk/~SRLXYZ.TMP"));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "disk" / "~SRL0001.TMP")));
    }
}

// A thousand leftovers of the old fixed temporary names, too fresh to be
// removed, no longer stop a save.
TEST(Leftovers, AThousandOldTemporaryFilesDoNotStopASave) {
    test::TempDir dir;
    for (int number = 0; number < 1000; ++number) {
        std::string digits = std::to_string(number);
        dir.write("disk/~SRL" + std::string(4 - digits.size(), '0') + digits + ".TMP", "x");
    }
    const auto result = test::runTape(dir, saveTalk, driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("disk/TALK.SRL"), scriptLine("HELLO"));
}

// A save leaves the folder with the saved file and nothing else, and the
// picker never lists a file the program writes for itself.
TEST(Leftovers, ASaveLeavesOnlyTheSavedFile) {
    test::TempDir dir;
    dir.write("disk/TALK.SRL", "old\r\n");
    const auto result = test::runTape(dir, saveTalk + "key Y\nkey Alt+C\nkey S\n", driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "disk")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SETUP.DAT", "TALK.SRL"}));
}

}  // namespace
