/*
 * Runs the disk services against a DOS machine whose drives are host directories. The Listing
 * fixture builds one directory with plain, read-only, hidden and nested entries, and the tests
 * count it, read its names into fixed slots and list it in one walk, comparing these results with
 * each other. Others check drive status, drive selection and floppy types. Errors come back as DOS
 * codes in the results, and a handler test makes sure that the services leave the program's
 * critical error handler uncalled and still installed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "machine/dos/dos.h"
#include "machine/dos_error.h"
#include "services/disk.h"
#include "unit/dos_fixture.h"

namespace {

namespace fs = std::filesystem;

// A directory of every kind of entry a listing must tell apart.
struct Listing : testing::Test {
    // The expected counts below depend on this exact set: in WORK, three visible directories, six
    // visible files, one hidden directory and one hidden file. A new entry here changes several
    // counts. The machine ends in WORK, so search paths without a directory mean this one.
    Listing() {
        pc.mkdir("WORK/PLAIN");
        pc.mkdir("WORK/.hidden");
        pc.mkdir("WORK/OTHER");
        pc.dir.write("WORK/SPEECH.SRL", "s");
        pc.dir.write("WORK/FIXED.SRL", "r");
        pc.dir.write("WORK/.secret.SRL", "h");
        pc.dir.write("WORK/NOTES.TXT", "n");
        pc.dir.write("WORK/A.T", "t");
        pc.dir.write("WORK/TEMP", "t");
        pc.dir.write("WORK/ABCDEFGH.TXT", "a");
        // Taking away the host's write permission is what makes DOS see this file as read-only;
        // the exact rule -1 finds it alone.
        fs::permissions(pc.dir.path() / "WORK/FIXED.SRL", fs::perms::owner_read);
        // A directory whose name matches *.SRL: it must not turn up when files are asked for by
        // that pattern.
        pc.mkdir("WORK/SRL.SRL");
        pc.dos().changeDirectory("WORK");
    }
    // Drive A: is mapped to a host path that does not exist, which makes it a drive without a disk
    // (error 0x15) and not an unknown drive (error 0x0F).
    test::DosFixture pc{{{'A', "/nonexistent-floppy-for-test"}}};
};

// The rule is a DOS attribute mask. Zero or more admits plain and read-only files and adds the
// kinds named by its bits, 2 for hidden and 16 for directories. A negative rule admits just the
// entries that have the attribute, so -16 gives directories alone.
struct CountCase {
    const char* name;
    std::string searchPath;
    std::int16_t rule;
    int count;
    int error;
};

class Counting : public Listing, public testing::WithParamInterface<CountCase> {};

TEST_P(Counting, CountsWhatTheRuleAdmits) {
    const CountCase& c = GetParam();
    const services::DirCount result = services::countDirEntries(*pc.pc, c.searchPath, c.rule);
    EXPECT_EQ(result.count, c.count);
    EXPECT_EQ(result.error, c.error);
}

// ".\" 38 times: a prefix of 76 characters that resolves to the directory itself.
const std::string dots76 = [] {
    std::string text;
    for (int i = 0; i < 38; ++i) text += ".\\";
    return text;
}();

// With -16 the hidden directory is not counted, hence 5; with 16 the six visible files join them,
// hence 11. In the long path, 76 characters of dots leave room for 3 more up to 79, so the pattern
// becomes *.T and finds A.T alone, where *.TXT would find two files. The path with a NUL inside
// ends at *.T as well and needs its length given, or the literal would be cut before the call.
INSTANTIATE_TEST_SUITE_P(
    Rules, Counting,
    testing::Values(CountCase{"directories_exactly_with_dots", "*.*", -16, 5, 0},  // . .. PLAIN OTHER SRL.SRL
                    CountCase{"directory_search_inclusive", "*.*", 16, 11, 0},  // plus the 6 files that are not hidden
                    CountCase{"plain_files_and_read_only", "*.SRL", 0, 2, 0},
                    CountCase{"hidden_when_asked", "*.SRL", 2, 3, 0}, CountCase{"read_only_exactly", "*.*", -1, 1, 0},
                    CountCase{"nothing_matches_is_no_error", "*.XYZ", 0, 0, 0},
                    CountCase{"empty_search_path", "", 0, 0, 2}, CountCase{"missing_path", "NONE\\*.*", 0, 0, 3},
                    CountCase{"invalid_drive", "Q:*.*", 0, 0, 0x0F},
                    CountCase{"floppy_without_disk", "A:*.*", 0, 0, 0x15},
                    CountCase{"only_79_characters_taken", dots76 + "*.TXT" + std::string(19, 'X'), 0, 1, 0},
                    CountCase{"nul_ends_the_search_path", std::string("*.T\0XT", 6), 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The count sets how many slots the read may fill, so the directory must not change between the
// two calls. Names keep their padding here, as they do in namesOf, so both lists compare slot by
// slot.
std::vector<std::string> countedAndRead(machine::Machine& pc, const std::string& searchPath, std::int16_t rule) {
    std::vector<services::DirNameSlot> slots(services::countDirEntries(pc, searchPath, rule).count);
    services::readDirNames(pc, searchPath, rule, slots);
    std::vector<std::string> names;
    for (const auto& slot : slots) names.emplace_back(slot.begin(), slot.end());
    return names;
}

std::vector<std::string> namesOf(const services::DirNames& list) {
    std::vector<std::string> names;
    for (const auto& slot : list.names) names.emplace_back(slot.begin(), slot.end());
    return names;
}

// One walk gives both lists exactly as a count and a read of each: the
// directories by rule -16, the files by rule 0 (a FIFO is a system entry).
TEST_F(Listing, OneWalkListsWhatCountsAndReadsList) {
    // The pipe matches *.SRL but must not be listed: the size check below expects two files, and a
    // third would show that system entries got in.
    ASSERT_EQ(::mkfifo((pc.dir.path() / "WORK" / "PIPE.SRL").c_str(), 0644), 0);
    for (const std::string files : {"*.*", "*.SRL"}) {
        SCOPED_TRACE(files);
        const services::DirectoryListing listing = services::listDirectory(*pc.pc, files);
        EXPECT_EQ(listing.error, 0);
        // The directories are compared with *.* even when files are asked for by *.SRL: the
        // pattern narrows the files alone.
        EXPECT_EQ(namesOf(listing.directories), countedAndRead(*pc.pc, "*.*", -16));
        EXPECT_EQ(namesOf(listing.files), countedAndRead(*pc.pc, files, 0));
        EXPECT_FALSE(listing.directories.cut || listing.files.cut);
    }
    EXPECT_EQ(services::listDirectory(*pc.pc, "*.SRL").files.names.size(), 2u);  // SPEECH, FIXED
    EXPECT_EQ(services::listDirectory(*pc.pc, "*.*").directories.names.size(), 5u);
}

TEST_F(Listing, OneWalkOnAFloppyWithoutADiskFindsNothing) {
    pc.dos().changeDirectory("\\");
    services::selectDrive(*pc.pc, "A:");
    const services::DirectoryListing listing = services::listDirectory(*pc.pc, "*.*");
    EXPECT_EQ(listing.error, 0x15);
    EXPECT_TRUE(listing.directories.names.empty() && listing.files.names.empty());
}

TEST_F(Listing, RootDirectoryHasNoDots) {
    pc.dos().changeDirectory("\\");
    EXPECT_EQ(services::countDirEntries(*pc.pc, "*.*", -16).count, 1);  // WORK
}

TEST_F(Listing, NamesFillTheirSlotsPaddedWithSpaces) {
    // A slot takes 12 characters: eight of name, the dot and three of extension. NOTES.TXT has 9
    // and gets 3 spaces. The names come in another order than the files were written in, NOTES.TXT
    // before ABCDEFGH.TXT.
    std::vector<services::DirNameSlot> slots(4);
    EXPECT_EQ(services::readDirNames(*pc.pc, "*.TXT", 0, slots), 0);
    EXPECT_EQ(std::string(slots[0].data(), 12), "ABCDEFGH.TXT");
    EXPECT_EQ(std::string(slots[1].data(), 12), "NOTES.TXT   ");
    slots.assign(1, services::DirNameSlot{});
    // A name without an extension gets no dot, just padding.
    EXPECT_EQ(services::readDirNames(*pc.pc, "TEMP", 0, slots), 0);
    EXPECT_EQ(std::string(slots[0].data(), 12), "TEMP        ");
}

TEST_F(Listing, NamesNeverGoPastTheSlotsGiven) {
    // The directory grew after the count: the extra names are left out.
    std::vector<services::DirNameSlot> slots(2);
    // Five directories match and two slots are given. Filling them is a success and returns 0, so
    // a caller learns nothing here about the names left out.
    EXPECT_EQ(services::readDirNames(*pc.pc, "*.*", -16, slots), 0);
    EXPECT_EQ(std::string(slots[0].data(), 12), ".           ");
    EXPECT_EQ(std::string(slots[1].data(), 12), "..          ");
}

TEST_F(Listing, DeviceErrorsNeverReachTheHandlerBefore) {
    int calls = 0;
    pc.dos().setCriticalErrorHandler([&](const machine::dos::DeviceError&) {
        ++calls;
        return machine::dos::CriticalAction::Fail;
    });
    EXPECT_EQ(services::countDirEntries(*pc.pc, "A:\\*.*", 0).error, 0x15);
    EXPECT_EQ(services::checkDrive(*pc.pc, "a:"), services::DriveStatus::NotReady);
    EXPECT_EQ(calls, 0);
    // The handler that was installed is back.
    EXPECT_THROW(pc.dos().currentDirectory(1), machine::DosError);
    EXPECT_EQ(calls, 1);
}

struct DriveCase {
    const char* name;
    const char* drive;
    services::DriveStatus status;
};

class Drives : public Listing, public testing::WithParamInterface<DriveCase> {};

TEST_P(Drives, CheckSaysWhetherTheDriveCanBeUsed) {
    EXPECT_EQ(services::checkDrive(*pc.pc, GetParam().drive), GetParam().status);
}

// Only the drive letter matters, in either case: a path after it is accepted, and an empty text
// means the current drive.
INSTANTIATE_TEST_SUITE_P(Letters, Drives,
                         testing::Values(DriveCase{"mapped", "C:", services::DriveStatus::Ready},
                                         DriveCase{"lower_case", "c:\\work", services::DriveStatus::Ready},
                                         DriveCase{"current", "", services::DriveStatus::Ready},
                                         DriveCase{"unmapped", "Q:", services::DriveStatus::Invalid},
                                         DriveCase{"floppy_without_disk", "A:", services::DriveStatus::NotReady}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiskDrives, SelectChangesTheCurrentDriveOnlyToOneThatExists) {
    test::TempDir floppy;
    test::DosFixture pc({{'A', floppy.path()}});
    // The machine starts on C:, number 2. An empty text and the unmapped Q: both leave it there
    // without an error, so callers must look at the current drive to learn whether the change
    // happened.
    services::selectDrive(*pc.pc, "");
    EXPECT_EQ(pc.dos().currentDrive(), 2);
    services::selectDrive(*pc.pc, "q:");
    EXPECT_EQ(pc.dos().currentDrive(), 2);
    services::selectDrive(*pc.pc, "a:\\");
    EXPECT_EQ(pc.dos().currentDrive(), 0);
    // The empty text now means A:, which has a directory behind it and is ready.
    EXPECT_EQ(services::checkDrive(*pc.pc, ""), services::DriveStatus::Ready);
}

struct FloppyCase {
    const char* name;
    std::vector<char> letters;
    int typeA;
    int typeB;
};

class Floppies : public testing::TestWithParam<FloppyCase> {};

TEST_P(Floppies, ComeFromTheCmos) {
    test::TempDir floppy;
    std::vector<machine::dos::DriveMapping> drives;
    // All letters share one directory, since just the letters that are mapped decide the types.
    for (const char letter : GetParam().letters) drives.push_back({letter, floppy.path()});
    test::DosFixture pc(drives);
    const services::FloppyTypes types = services::floppyDriveTypes(*pc.pc);
    EXPECT_EQ(types.typeA, GetParam().typeA);
    EXPECT_EQ(types.typeB, GetParam().typeB);
}

INSTANTIATE_TEST_SUITE_P(Cmos, Floppies,
                         testing::Values(FloppyCase{"none", {}, 0, 0}, FloppyCase{"one", {'A'}, 4, 0},
                                         FloppyCase{"two", {'A', 'B'}, 4, 4},
                                         FloppyCase{"hard_disks_only", {'D'}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
