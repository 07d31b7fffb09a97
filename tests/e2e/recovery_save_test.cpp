// The emergency save when a signal or a fatal error ends the program: the
// start directory first, then the home folder, then the temporary folder;
// never an empty or partial file; and always a word on where the script
// went, or why it could not be saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/fatal_error.h"
#include "program/program.h"
#include "app/start_up.h"
#include "e2e/files_tapes.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "machine/screen_view.h"
#include "support/file_size_limit.h"
#include "support/scoped_environment.h"
#include "unit/dos_fixture.h"

namespace {

namespace fs = std::filesystem;
using test::files::driveC;
using test::files::scriptLine;

void takeAllNames(const fs::path& folder) {
    fs::create_directories(folder);
    for (int number = 1; number <= 999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "RECOV%03d.SRL", number);
        std::ofstream(folder / name) << "someone else's\r\n";
    }
}

int recoveryFilesIn(const fs::path& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        count += entry.path().filename().string().rfind("RECOV", 0) == 0;
    }
    return count;
}

// A home and a temporary folder of the test's own.
struct Folders {
    explicit Folders(const test::TempDir& dir)
        : home(dir.path() / "home"), temporary(dir.path() / "tmp"), homeVariable("HOME", home.string()),
          temporaryVariable("TMPDIR", temporary.string()) {
        fs::create_directories(home);
        fs::create_directories(temporary);
    }
    fs::path home;
    fs::path temporary;
    test::ScopedEnvironment homeVariable;
    test::ScopedEnvironment temporaryVariable;
};

TEST(RecoveryOnASignal, GoesToTheHomeFolderWhenTheStartDirectoryHasNoFreeName) {
    test::TempDir dir;
    Folders folders(dir);
    takeAllNames(dir.path() / "disk");
    const auto result = test::runTapeThenSignal(dir, "text KEEP ME\n", driveC(dir));
    EXPECT_EQ(result.status, 143);
    EXPECT_EQ(dir.read("home/RECOV001.SRL"), scriptLine("KEEP ME"));
    EXPECT_NE(result.messages().find("the script was saved as " + (folders.home / "RECOV001.SRL").string()),
              std::string::npos)
        << result.messages();
}

TEST(RecoveryOnASignal, GoesToTheTemporaryFolderWhenHomeHasNoFreeNameEither) {
    test::TempDir dir;
    Folders folders(dir);
    takeAllNames(dir.path() / "disk");
    takeAllNames(folders.home);
    const auto result = test::runTapeThenSignal(dir, "text KEEP ME\n", driveC(dir));
    EXPECT_EQ(dir.read("tmp/RECOV001.SRL"), scriptLine("KEEP ME"));
    EXPECT_NE(result.messages().find("saved as " + (folders.temporary / "RECOV001.SRL").string()), std::string::npos)
        << result.messages();
}

// A full disk everywhere (the file size limit stands in for it): no empty
// recovery file anywhere, and the reason for each place.
TEST(RecoveryOnASignal, SaysWhyWhenNoPlaceCanTakeIt) {
    test::TempDir dir;
    Folders folders(dir);
    const auto result = [&] {
        test::FileSizeLimit limit(16);
        return test::runTapeThenSignal(dir, "text KEEP ME\n", driveC(dir));
    }();
    EXPECT_EQ(result.status, 143);
    EXPECT_EQ(recoveryFilesIn(dir.path() / "disk"), 0);
    EXPECT_EQ(recoveryFilesIn(folders.home), 0);
    EXPECT_EQ(recoveryFilesIn(folders.temporary), 0);
    const std::string expected = "the script could not be saved: C:\\: the disk is full; " + folders.home.string() +
                                 ": the disk is full; " + folders.temporary.string() + ": the disk is full";
    EXPECT_NE(result.messages().find(expected), std::string::npos) << result.messages();
}

TEST(RecoveryOnASignal, AnEmptyScriptIsNotSaved) {
    test::TempDir dir;
    Folders folders(dir);
    const auto result = test::runTapeThenSignal(dir, "key Down\n", driveC(dir));
    EXPECT_EQ(result.status, 143);
    EXPECT_EQ(recoveryFilesIn(dir.path() / "disk"), 0);
    EXPECT_EQ(result.messages().find("the script"), std::string::npos) << result.messages();
}

// The fatal report names the place too: the start directory by the file's
// name, another folder by its whole path, or why nothing could be saved.
TEST(RecoveryOnAFatalError, TheReportSaysWhereTheScriptWent) {
    struct Case {
        const char* name;
        bool startFull;
        bool diskFull;
        std::string expected;  // after "Error 21: the program has to stop."
    };
    test::TempDir spare;
    const fs::path home = spare.path() / "home";
    fs::create_directories(home);
    const Case cases[] = {
        {"start_directory", false, false, " The script was saved as RECOV001.SRL."},
        {"home_folder", true, false, " The script was saved as " + (home / "RECOV001.SRL").string() + "."},
        {"nowhere", false, true,
         " The script could not be saved (C:\\: the disk is full; " + home.string() + ": the disk is full)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(home)) fs::remove(entry.path());
        test::DosFixture pc;
        if (c.startFull) takeAllNames(pc.dir.path());
        program::Program program(*pc.pc);
        app::startUp(program);
        program.recoveryFolders = {home};
        program.lines.setRowText(program::LineBuffer::firstTextRow, "KEEP ME");
        std::optional<test::FileSizeLimit> limit;
        if (c.diskFull) limit.emplace(16);
        app::reportFatalError(program, machine::DosError(21));
        limit.reset();
        std::string shown;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 80; ++column) {
                shown.push_back(static_cast<char>(machine::visibleCell(*pc.pc, row, column).character));
            }
        }
        EXPECT_EQ(shown.substr(0, 34 + c.expected.size()), "Error 21: the program has to stop." + c.expected);
    }
}

}  // namespace
