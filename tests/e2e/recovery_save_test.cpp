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

// What is already in a folder: a file and its bytes, or a folder (no bytes).
struct Entry {
    std::string name;
    std::optional<std::string> bytes = "someone else's\r\n";
};

void place(const fs::path& folder, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (entry.bytes) {
            std::ofstream(folder / entry.name, std::ios::binary) << *entry.bytes;
        } else {
            fs::create_directories(folder / entry.name);
        }
    }
}

// Each entry as it was placed.
void expectUntouched(const test::TempDir& dir, const std::string& folder, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        const std::string path = folder + "/" + entry.name;
        if (entry.bytes) {
            EXPECT_EQ(dir.read(path), *entry.bytes) << path;
        } else {
            EXPECT_TRUE(fs::is_directory(dir.path() / path)) << path;
        }
    }
}

enum class Ending { Signal, FatalError };

test::TapeResult endAfter(Ending ending, const test::TempDir& dir, const std::string& tape) {
    return ending == Ending::Signal ? test::runTapeThenSignal(dir, tape, driveC(dir))
                                    : test::runTapeThenFatalError(dir, tape, driveC(dir));
}

// Runs check(ending, row, dir, folders) for each row, the run ended by a
// signal and by a fatal error, each in a folder of its own (the drive C: in
// "disk") with a home and a temporary folder of its own.
template <typename Row, std::size_t count, typename Check>
void forEachEnding(const Row (&rows)[count], Check check) {
    for (const Ending ending : {Ending::Signal, Ending::FatalError}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(ending == Ending::Signal ? "signal: " : "fatal error: ") + row.name);
            test::TempDir dir;
            Folders folders(dir);
            fs::create_directories(dir.path() / "disk");
            check(ending, row, dir, folders);
        }
    }
}

// Whether the run's messages say the text: the fatal report is read off
// the screen, where a long line runs on into the rows below.
bool says(const test::TapeResult& result, const std::string& text) {
    const auto flat = [](std::string s) {
        std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
        return s;
    };
    return flat(result.messages()).find(flat(text)) != std::string::npos;
}

// Whether a signal or a fatal error ends the run, the script goes to the
// first recovery name free in the place, and nothing there is replaced.
TEST(RecoveryNames, TheFirstFreeNameIsTakenAndNothingIsReplaced) {
    struct Row {
        const char* name;
        std::vector<Entry> start;  // in the start directory
        std::vector<Entry> home;
        bool startFull;       // every recovery name of the start directory taken as well
        std::string savedIn;  // "disk" or "home"
        std::string savedAs;
    };
    const Row rows[] = {
        {"a_taken_name_is_passed_over", {{"RECOV001.SRL"}}, {}, false, "disk", "RECOV002.SRL"},
        {"the_first_gap_is_filled",
         {{"RECOV001.SRL"}, {"RECOV002.SRL", "x"}, {"RECOV004.SRL"}},
         {},
         false,
         "disk",
         "RECOV003.SRL"},
        {"a_name_in_lower_case_is_the_same_name", {{"recov001.srl"}}, {}, false, "disk", "RECOV002.SRL"},
        {"a_folder_takes_its_name", {{"RECOV001.SRL", std::nullopt}}, {}, false, "disk", "RECOV002.SRL"},
        {"names_alike_are_not_in_the_way",
         {{"RECOV001.TXT"}, {"RECOV01.SRL"}, {"RECOV001.SRL.BAK"}},
         {},
         false,
         "disk",
         "RECOV001.SRL"},
        {"an_empty_file_is_someone_elses_too", {{"RECOV001.SRL", ""}}, {}, false, "disk", "RECOV002.SRL"},
        // A host folder outside the drives goes by its host names, which tell case apart.
        {"in_the_home_folder_too", {}, {{"RECOV001.SRL"}, {"recov002.srl"}}, true, "home", "RECOV002.SRL"},
    };
    forEachEnding(rows, [](Ending ending, const Row& row, const test::TempDir& dir, const Folders& folders) {
        if (row.startFull) takeAllNames(dir.path() / "disk");
        place(dir.path() / "disk", row.start);
        place(folders.home, row.home);
        const auto result = endAfter(ending, dir, "text KEEP ME\n");
        EXPECT_EQ(result.status, ending == Ending::Signal ? 143 : 1);
        EXPECT_EQ(dir.read(row.savedIn + "/" + row.savedAs), scriptLine("KEEP ME"));
        expectUntouched(dir, "disk", row.start);
        expectUntouched(dir, "home", row.home);
        // The start directory by its DOS name (the fatal report: by the file's name alone), a host folder by its path.
        const std::string where = row.savedIn == "home"      ? (folders.home / row.savedAs).string()
                                  : ending == Ending::Signal ? "C:\\" + row.savedAs
                                                             : row.savedAs;
        EXPECT_TRUE(says(result, "saved as " + where)) << result.messages();
    });
}

// Where no place can take the script, the run says why for each place,
// and leaves no recovery file behind.
TEST(RecoveryNames, EachPlaceThatCannotTakeTheScriptSaysWhy) {
    struct Row {
        const char* name;
        bool namesTaken;  // every recovery name of every place taken, else every disk full
        std::string reason;
    };
    const Row rows[] = {
        {"every_disk_full", false, "the disk is full"},
        {"every_name_taken", true, "all 999 recovery names are taken"},
    };
    forEachEnding(rows, [](Ending ending, const Row& row, const test::TempDir& dir, const Folders& folders) {
        if (row.namesTaken) {
            for (const fs::path& folder : {dir.path() / "disk", folders.home, folders.temporary}) takeAllNames(folder);
        }
        const auto result = [&] {
            std::optional<test::FileSizeLimit> limit;
            if (!row.namesTaken) limit.emplace(16);
            return endAfter(ending, dir, "text KEEP ME\n");
        }();
        EXPECT_EQ(result.status, ending == Ending::Signal ? 143 : 1);
        const int left = row.namesTaken ? 999 : 0;
        EXPECT_EQ(recoveryFilesIn(dir.path() / "disk"), left);
        EXPECT_EQ(recoveryFilesIn(folders.home), left);
        EXPECT_EQ(recoveryFilesIn(folders.temporary), left);
        const std::string expected = "C:\\: " + row.reason + "; " + folders.home.string() + ": " + row.reason + "; " +
                                     folders.temporary.string() + ": " + row.reason;
        EXPECT_TRUE(says(result, expected)) << result.messages();
    });
}

// An error that no handler covers may come on any screen: the report
// comes in text mode, and the script is saved first wherever it came.
TEST(RecoveryOnAFatalError, EveryScreenSavesTheScriptFirst) {
    struct Row {
        const char* name;
        std::string tape;  // after the script is typed; the error comes at the next poll
    };
    const Row rows[] = {
        {"editor", ""},
        {"rolling_display", "key F2\nwait 300\n"},
        {"help_page", "key F1\n"},
        {"find_box", "key Alt+F\ntext KEEP\n"},
        {"settings_dialog", "key Alt+C\n"},
        {"save_first_question", "key Esc\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempDir dir;
        Folders folders(dir);
        const auto result = test::runTapeThenFatalError(dir, "text KEEP ME\n" + row.tape, driveC(dir));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(dir.read("disk/RECOV001.SRL"), scriptLine("KEEP ME"));
        EXPECT_EQ(
            result.messages().rfind("Error 21: the program has to stop. The script was saved as RECOV001.SRL.", 0), 0u)
            << result.messages();
    }
}

}  // namespace
