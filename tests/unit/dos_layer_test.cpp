/*
 * Runs the machine's DOS layer against real host files and checks the names, attributes, paths and
 * error numbers a DOS program would see. Each test builds its own DosFixture, puts entries
 * straight into the host directory behind drive C:, and then calls Dos. Failures arrive as thrown
 * DosError objects, which dosErrorOf turns into numbers. Current directory, search position and
 * handles belong to that fixture's machine, so tests do not depend on each other's order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "machine/dos/attributes.h"
#include "machine/dos_error.h"
#include "support/file_size_limit.h"
#include "unit/dos_fixture.h"

namespace {

namespace fs = std::filesystem;
using machine::DosError;
using machine::dos::FoundEntry;
namespace attribute = machine::dos::attribute;

// Every entry a search reports, name to attribute byte.
std::map<std::string, int> listing(machine::dos::Dos& dos, std::string_view searchPath, std::uint8_t attributes) {
    std::map<std::string, int> found;
    // The search reports its end by throwing, so the catch is the loop's normal way out. Another
    // error code fails the test but still returns what was found so far.
    try {
        const FoundEntry* entry = &dos.findFirst(searchPath, attributes);
        for (;;) {
            // Name and attributes are copied before the search moves on. Keying by name makes the
            // comparison independent of search order.
            found[entry->name] = entry->attributes;
            entry = &dos.findNext();
        }
    } catch (const DosError& error) {
        EXPECT_EQ(error.code(), machine::dosCode::noMoreFiles);
    }
    return found;
}

// readme.md and README.md differ only in case, so neither may keep README.MD and both get numbered
// names; this needs a case-sensitive host file system. The hidden file shows as 0x22, which is
// archive 0x20 plus hidden 0x02.
TEST(DosNames, FittingNamesShowInCapitalsAndOthersGetShortNames) {
    test::DosFixture pc;
    for (const char* name : {"notes.txt", "Speech Draft.txt", "speech notes.txt", "readme.md", "README.md", "TEMP",
                             ".hidden", "SPEECH~1.TXT"}) {
        pc.dir.write(name, name);
    }
    const auto names = listing(pc.dos(), "*.*", attribute::hidden);
    // SPEECH~1.TXT fits and is unique, so the generated names step past it.
    const std::map<std::string, int> expected{{"NOTES.TXT", 0x20},   {"SPEECH~2.TXT", 0x20}, {"SPEECH~3.TXT", 0x20},
                                              {"README~1.MD", 0x20}, {"README~2.MD", 0x20},  {"TEMP", 0x20},
                                              {"HIDDEN~1", 0x22},    {"SPEECH~1.TXT", 0x20}};
    EXPECT_EQ(names, expected);
}

TEST(DosNames, ShortNamesStayWithTheirEntries) {
    test::DosFixture pc;
    pc.dir.write("speech draft.txt", "draft");
    pc.dir.write("speech notes.txt", "notes");
    // This listing must come before the third file is written, so that the first two already have
    // their numbers.
    ASSERT_EQ(listing(pc.dos(), "*.*", 0).count("SPEECH~2.TXT"), 1u);
    // A newcomer that sorts first takes the next free number, not theirs.
    pc.dir.write("speech aaa.txt", "aaa");
    const auto names = listing(pc.dos(), "*.*", 0);
    EXPECT_EQ(names.count("SPEECH~3.TXT"), 1u);
    char text[8] = {};
    const int handle = pc.dos().open("speech~2.txt", machine::dos::OpenMode::Read);
    // Up to 7 bytes are asked for and "notes" has 5, so the text is built from the returned count.
    const std::size_t count = pc.dos().read(handle, std::span(reinterpret_cast<std::uint8_t*>(text), 7));
    pc.dos().close(handle);
    EXPECT_EQ(std::string(text, count), "notes");
}

struct LookupCase {
    const char* name;
    const char* typed;
    const char* hostFile;  // the host file it must reach, or "" when it must fail
    // Read only in rows with an empty hostFile: 2 for a missing last name, 3 for a missing
    // directory on the way, 0x0F for an unmapped drive.
    int error;
};

class Lookup : public testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, IgnoresCaseAndAcceptsShortNames) {
    const LookupCase& c = GetParam();
    test::DosFixture pc;
    pc.mkdir("Talks 2024");
    pc.dir.write("Talks 2024/Keynote.srl", "k");
    pc.dir.write("setup.dat", "s");
    const auto host = pc.dos().hostPathOf(c.typed);
    if (*c.hostFile) {
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(host.has_value());
        EXPECT_EQ(*host, pc.dir.path() / c.hostFile);
    } else {
        EXPECT_FALSE(host.has_value());
        // The empty optional gives no reason, so the same path is opened to get the DOS number.
        EXPECT_EQ(test::dosErrorOf([&] { pc.dos().open(c.typed, machine::dos::OpenMode::Read); }), c.error);
    }
}

// "Talks 2024" is reached as TALKS_~1: the blank becomes an underscore, six characters are kept
// and the number follows. The long host name itself is refused with 3.
INSTANTIATE_TEST_SUITE_P(
    Paths, Lookup,
    testing::Values(LookupCase{"upper_case_of_lower_host", "SETUP.DAT", "setup.dat", 0},
                    LookupCase{"mixed_case", "Setup.Dat", "setup.dat", 0},
                    LookupCase{"short_name_of_directory", "TALKS_~1\\KEYNOTE.SRL", "Talks 2024/Keynote.srl", 0},
                    LookupCase{"absolute_with_drive", "c:\\talks_~1\\keynote.srl", "Talks 2024/Keynote.srl", 0},
                    LookupCase{"dots_above_root_stay_at_root", "..\\..\\SETUP.DAT", "setup.dat", 0},
                    LookupCase{"long_host_name_is_not_a_dos_name", "Talks 2024\\KEYNOTE.SRL", "", 3},
                    LookupCase{"missing_file", "NONE.DAT", "", 2},
                    LookupCase{"missing_directory", "NONE\\SETUP.DAT", "", 3},
                    LookupCase{"unmapped_drive", "Q:\\SETUP.DAT", "", 0x0F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DosAttributes, FollowTheHostEntry) {
    test::DosFixture pc;
    pc.mkdir("SUB/INNER");
    pc.mkdir("SUB/.git");
    pc.mkdir("SUB/LOCKED");
    pc.dir.write("SUB/PLAIN.TXT", "p");
    pc.dir.write("SUB/.rc", "h");
    pc.dir.write("SUB/FIXED.TXT", "r");
    fs::permissions(pc.dir.path() / "SUB/FIXED.TXT", fs::perms::owner_read | fs::perms::group_read);
    // A directory without write permission still lists as plain 0x10; the read-only bit shows on
    // FIXED.TXT, as 0x21.
    fs::permissions(pc.dir.path() / "SUB/LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_EQ(::mkfifo((pc.dir.path() / "SUB/PIPE").c_str(), 0600), 0);
    fs::create_symlink(pc.dir.path() / "SUB/PLAIN.TXT", pc.dir.path() / "SUB/LINK.TXT");
    fs::create_symlink("/etc/hostname", pc.dir.path() / "SUB/AWAY.TXT");
    fs::create_symlink(pc.dir.path() / "SUB/GONE", pc.dir.path() / "SUB/DANGLING");

    // The mask 0x16 asks for directories 0x10, system 0x04 and hidden 0x02. AWAY.TXT and DANGLING
    // are left out on purpose of the expected map: one link leads off the drive, the other to
    // nothing. LINK.TXT stays on the drive and shows its target's attributes.
    const std::map<std::string, int> everything{{".", 0x10},       {"..", 0x10},        {"INNER", 0x10},
                                                {"GIT~1", 0x12},   {"LOCKED", 0x10},    {"PLAIN.TXT", 0x20},
                                                {"RC~1", 0x22},    {"FIXED.TXT", 0x21}, {"PIPE", 0x04},
                                                {"LINK.TXT", 0x20}};
    EXPECT_EQ(listing(pc.dos(), "SUB\\*.*", 0x16), everything);
    fs::permissions(pc.dir.path() / "SUB/LOCKED", fs::perms::owner_all);

    // Plain files always match; the selective bits only when asked for.
    const std::map<std::string, int> plain{{"PLAIN.TXT", 0x20}, {"FIXED.TXT", 0x21}, {"LINK.TXT", 0x20}};
    // Read-only is not a selective bit, so FIXED.TXT matches even with a mask of 0.
    EXPECT_EQ(listing(pc.dos(), "SUB\\*.*", 0), plain);
    EXPECT_EQ(pc.dos().attributesOf("SUB\\FIXED.TXT"), 0x21);
    EXPECT_EQ(pc.dos().attributesOf("C:\\"), 0x10);
}

TEST(DosSearch, RootHasNoDotEntries) {
    test::DosFixture pc;
    pc.mkdir("SUB");
    EXPECT_EQ(listing(pc.dos(), "*.*", 0x10), (std::map<std::string, int>{{"SUB", 0x10}}));
    pc.dos().changeDirectory("SUB");
    // The same pattern now lists SUB, because a path without a drive or leading backslash starts
    // at the current directory.
    EXPECT_EQ(listing(pc.dos(), "*.*", 0x10), (std::map<std::string, int>{{".", 0x10}, {"..", 0x10}}));
}

struct ErrorCase {
    const char* name;
    // Takes the Dos as an argument because the rows exist before any fixture does.
    std::function<void(machine::dos::Dos&)> call;
    int error;
};

class DosErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DosErrors, CarryTheDosNumber) {
    // A: is mapped, but its host directory does not exist. That acts as a drive without a disk,
    // 0x15, unlike an unmapped letter, 0x0F.
    test::DosFixture pc({{'A', "/nonexistent-floppy-for-test"}});
    pc.mkdir("DIR");
    pc.dir.write("FIXED.TXT", "r");
    fs::permissions(pc.dir.path() / "FIXED.TXT", fs::perms::owner_read);
    EXPECT_EQ(test::dosErrorOf([&] { GetParam().call(pc.dos()); }), GetParam().error);
}

using machine::dos::Dos;
using machine::dos::OpenMode;
// A missing file gives 2 and a missing directory 3, while a search in an existing directory that
// matches nothing gives 0x12. currentDirectory counts drives from 1, so 17 is Q:. The last row
// expects 0: read-only files still open for reading.
INSTANTIATE_TEST_SUITE_P(
    Calls, DosErrors,
    testing::Values(ErrorCase{"open_missing_file", [](Dos& d) { d.open("NONE.TXT", OpenMode::Read); }, 2},
                    ErrorCase{"open_in_missing_directory", [](Dos& d) { d.open("NONE\\A.TXT", OpenMode::Read); }, 3},
                    ErrorCase{"create_in_missing_directory", [](Dos& d) { d.create("NONE\\A.TXT"); }, 3},
                    ErrorCase{"change_to_missing_directory", [](Dos& d) { d.changeDirectory("NONE"); }, 3},
                    ErrorCase{"open_a_directory", [](Dos& d) { d.open("DIR", OpenMode::Read); }, 5},
                    ErrorCase{"create_over_a_directory", [](Dos& d) { d.create("DIR"); }, 5},
                    ErrorCase{"write_a_read_only_file", [](Dos& d) { d.open("FIXED.TXT", OpenMode::Write); }, 5},
                    ErrorCase{"empty_a_read_only_file", [](Dos& d) { d.create("FIXED.TXT"); }, 5},
                    ErrorCase{"delete_a_read_only_file", [](Dos& d) { d.remove("FIXED.TXT"); }, 5},
                    ErrorCase{"create_with_wildcard", [](Dos& d) { d.create("A?.TXT"); }, 3},
                    ErrorCase{"unmapped_drive", [](Dos& d) { d.currentDirectory(17); }, 0x0F},
                    ErrorCase{"search_matches_nothing", [](Dos& d) { d.findFirst("*.SRL", 0); }, 0x12},
                    ErrorCase{"search_missing_directory", [](Dos& d) { d.findFirst("NONE\\*.*", 0); }, 3},
                    ErrorCase{"floppy_without_disk", [](Dos& d) { d.findFirst("A:*.*", 0); }, 0x15},
                    ErrorCase{"read_only_file_reads", [](Dos& d) { d.close(d.open("FIXED.TXT", OpenMode::Read)); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DosDeviceErrors, ReachTheInstalledHandler) {
    test::DosFixture pc({{'A', "/nonexistent-floppy-for-test"}});
    std::vector<std::pair<int, int>> calls;
    int retries = 1;
    // The first call finds retries at 1 and answers Retry; the second finds 0 and answers Ignore.
    // The lambda holds references to locals, so it is usable only while this test body runs.
    pc.dos().setCriticalErrorHandler([&](const machine::dos::DeviceError& error) {
        calls.emplace_back(error.drive, error.code);
        return retries-- > 0 ? machine::dos::CriticalAction::Retry : machine::dos::CriticalAction::Ignore;
    });
    // Drive 1 here is A:, which the handler sees as 0. The handler's code 2 and the caller's 0x15
    // differ by 0x13, the usual step from DOS critical error codes to extended ones.
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().currentDirectory(1); }), 0x15);
    // Retry asks again; ignore ends the call.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));
}

TEST(DosLinks, LeadingOutsideTheDriveCountAsAbsent) {
    test::DosFixture pc;
    fs::create_symlink("/etc", pc.dir.path() / "ETC");
    fs::create_symlink("/etc/hostname", pc.dir.path() / "HOST.TXT");
    // A link to an outside directory fails like a missing directory, 3, whether it is the target
    // or a step in the path; one to an outside file fails like a missing file, 2.
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().changeDirectory("ETC"); }), 3);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().open("HOST.TXT", OpenMode::Read); }), 2);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().open("ETC\\HOSTNAME", OpenMode::Read); }), 3);
}

TEST(DosStart, CurrentDirectoryShowsDosNames) {
    test::DosFixture pc({}, "My Talks/2024");
    // currentDrive counts from 0, so C: is 2, while currentDirectory takes 0 for the current drive
    // and 3 for C:.
    EXPECT_EQ(pc.dos().currentDrive(), 2);
    EXPECT_EQ(pc.dos().currentDirectory(0), "MY_TAL~1\\2024");
    pc.dos().changeDirectory("..\\..");
    // The root is reported as an empty string, without a backslash.
    EXPECT_EQ(pc.dos().currentDirectory(3), "");
}

TEST(DosFiles, CreatedUnderTheTypedNameAndFoundAgain) {
    test::DosFixture pc;
    // The eleven-letter base name is cut to eight, so "speechdraft.srl" lands on the host as
    // SPEECHDR.SRL. Lookup cuts typed names the same way, which is why the long form finds it
    // again.
    pc.dos().close(pc.dos().create("speechdraft.srl"));
    EXPECT_TRUE(pc.dir.exists("SPEECHDR.SRL"));
    EXPECT_TRUE(pc.dos().hostPathOf("SpeechDraft.SRL").has_value());
}

}  // namespace

namespace {

// The file size limit stands in for a full disk.
TEST(DosFiles, AFullDiskIsAWriteFault) {
    test::DosFixture pc;
    const int handle = pc.dos().create("FULL.TXT");
    const std::string bytes(16384, 'x');
    // Set after the file is created, so only the 16384 bytes that follow run into the 4096-byte
    // limit.
    test::FileSizeLimit limit(4096);
    int error = test::dosErrorOf(
        [&] { pc.dos().write(handle, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())); });
    // Buffered bytes may reach the host only on close, so the fault may surface at either call;
    // close is tried only if the write reported nothing.
    if (error == 0) error = test::dosErrorOf([&] { pc.dos().close(handle); });
    EXPECT_EQ(error, 0x1D);
}

// Only a regular file opens as a file: a device is access denied, for
// reading and for writing, and is never emptied.
TEST(DosFiles, ADeviceIsNotAFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    test::DosFixture pc({{'D', "/dev"}});
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().create("D:\\FULL"); }), 5);
    // The host's null device itself accepts reads and writes, so the 5 has to come from the check
    // on the kind of file.
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().open("D:\\NULL", OpenMode::Read); }), 5);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().open("D:\\NULL", OpenMode::ReadWrite); }), 5);
}

}  // namespace
