// A FIFO where the program expects a file (a typed name, SETUP.DAT) is
// refused like a file it may not open, at once: the real binary runs under
// a time limit, and a run that blocks in an open is stopped and fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "e2e/files_tapes.h"
#include "support/run_command.h"

namespace {

using test::files::erased;

struct BinaryRun {
    int status;
    std::string output;
};

BinaryRun runBinary(const test::TempDir& dir, const std::string& tape) {
    dir.write("run.tape", tape);
    const std::string path = dir.path().string();
    const std::string output =
        test::runCommand("cd '" + path + "/disk' && timeout 20 '" SCRIPTROLLER_BINARY "' --drive 'C=" + path +
                         "/disk' --tape '" + path + "/run.tape' > '" + path + "/out.txt' 2>&1; echo $?");
    return {std::stoi(output), dir.read("out.txt")};
}

void makeFifo(const test::TempDir& dir, const std::string& name) {
    std::filesystem::create_directories(dir.path() / "disk");
    ASSERT_EQ(::mkfifo((dir.path() / "disk" / name).c_str(), 0644), 0);
}

TEST(Fifo, TypedInTheLoadDialogIsRefusedInABox) {
    test::TempDir dir;
    makeFifo(dir, "PIPE.SRL");
    const std::string out = dir.path().string();
    const auto run = runBinary(dir, "key F5\n" + erased(20) + "text PIPE.SRL\nkey Enter\nscreen " + out +
                                        "/box.txt\nkey Space\nscreen " + out + "/e.txt\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The box says what the name is; a key returns to the editor, the script as it was.
    EXPECT_NE(dir.read("box.txt").find("This is no plain file but a pipe or a device."), std::string::npos)
        << dir.read("box.txt");
    EXPECT_NE(dir.read("e.txt").find("Filename: UNTITLED.TXT"), std::string::npos) << dir.read("e.txt");
}

TEST(Fifo, AsSetupDatGivesTheDefaultsAndIsNeverReplaced) {
    test::TempDir dir;
    makeFifo(dir, "SETUP.DAT");
    const std::string out = dir.path().string();
    const auto run =
        runBinary(dir, "key Alt+C\nscreen " + out + "/d.txt\nkey S\nwait 5000\nscreen " + out + "/e.txt\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string dialog = dir.read("d.txt");
    EXPECT_NE(dialog.find("Smoothing Factor = 010"), std::string::npos) << dialog;
    EXPECT_NE(dialog.find("Default Delay = 000"), std::string::npos) << dialog;
    struct stat info {};
    ASSERT_EQ(::lstat((dir.path() / "disk" / "SETUP.DAT").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_NE(dir.read("e.txt").find("Valid Editor Keys"), std::string::npos) << dir.read("e.txt");
}

}  // namespace
