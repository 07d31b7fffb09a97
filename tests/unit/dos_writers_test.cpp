/*
 * Checks that writing files through the emulated DOS cannot damage or escape the host directory
 * that serves as its drive. A fixture plants awkward entries in the drive's root, and the tests
 * then create, publish, open or rename over them and look at the host side for changes. A pending
 * file is created first, written through its handle and then either published under a name or
 * closed, which discards it. The last part checks the names used for temporary files, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "machine/dos/temporary_names.h"
#include "machine/dos_error.h"
#include "unit/dos_fixture.h"

namespace {

namespace fs = std::filesystem;
using machine::DosError;
using machine::dos::Dos;
using machine::dos::OpenMode;

// Passes exactly text.size() bytes, so no terminating zero reaches the file.
void writeText(Dos& dos, int handle, std::string_view text) {
    dos.write(handle, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Every entry of a host directory, hidden ones too.
std::set<std::string> entriesOf(const fs::path& directory) {
    // A set, because directory_iterator gives entries in no fixed order and the tests compare
    // whole listings. Subdirectories are listed but not entered.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

// Entries planted in the drive's root for the writers to meet.
struct Planted : testing::Test {
    // The outside file lies beside the drive's directory and carries that directory's name, so
    // fixtures with differently named directories do not share it.
    Planted() {
        pc.dir.write("../outside-" + pc.dir.path().filename().string(), "precious");
        outside = pc.dir.path().parent_path() / ("outside-" + pc.dir.path().filename().string());
        fs::create_symlink(outside, pc.dir.path() / "OUT.SRL");
        // The target does not exist. A writer that followed this link would create
        // "nowhere-at-all" beside the drive, which is what the tests look for.
        fs::create_symlink(pc.dir.path().parent_path() / "nowhere-at-all", pc.dir.path() / "GONE.SRL");
        pc.mkdir("FOLDER.SRL");
        // Opening a FIFO in the ordinary blocking way waits until its other end is opened, so a
        // writer that did not check the type could hang the test.
        EXPECT_EQ(::mkfifo((pc.dir.path() / "PIPE.SRL").c_str(), 0644), 0);
        pc.dir.write("OLD.SRL", "old");
    }
    // The outside file is not inside the drive's directory, so it needs its own removal.
    ~Planted() override { fs::remove(outside); }
    // Yields an empty string if the file is gone, so comparing with "precious" detects removal as
    // well as overwriting.
    std::string outsideText() const {
        std::ifstream in(outside);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    test::DosFixture pc;
    fs::path outside;
};

// Entries added to a directory since before.
std::set<std::string> addedSince(const std::set<std::string>& before, const fs::path& directory) {
    // Lists the directory at the time of the call. Entries that have vanished since before are not
    // reported.
    std::set<std::string> added;
    for (const std::string& name : entriesOf(directory)) {
        if (!before.count(name)) added.insert(name);
    }
    return added;
}

// While it is written, a pending file has no name (or, on a file system
// without unnamed files, a hidden temporary one that no listing shows).
TEST_F(Planted, APendingFileHasNoNameUntilItIsPublished) {
    const auto before = entriesOf(pc.dir.path());
    const int handle = pc.dos().createPending("");
    writeText(pc.dos(), handle, "new");
    // With unnamed files the set is empty and the loop checks nothing; otherwise each new entry
    // must be both hidden and of the temporary form.
    for (const std::string& name : addedSince(before, pc.dir.path())) {
        EXPECT_TRUE(name.front() == '.' && machine::dos::isTemporaryName(name)) << name;
    }
    pc.dos().publishReplacing(handle, "OLD.SRL");
    EXPECT_EQ(pc.dir.read("OLD.SRL"), "new");
    // OLD.SRL was there before, so an equal listing shows that it was replaced under its own name
    // and that no temporary entry stayed.
    EXPECT_EQ(entriesOf(pc.dir.path()), before);
    EXPECT_FALSE(pc.dos().isOpen(handle));
}

TEST_F(Planted, AClosedPendingFileLeavesNothing) {
    const auto before = entriesOf(pc.dir.path());
    const int handle = pc.dos().createPending("");
    writeText(pc.dos(), handle, "never named");
    pc.dos().close(handle);
    EXPECT_EQ(entriesOf(pc.dir.path()), before);
}

struct DeniedCase {
    const char* name;
    const char* target;
    // The DOS error number expected from publishReplacing: 5 for the planted entries, 3 for the
    // name with a wildcard.
    int error;
};

// Planted already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReplacingDenied : public Planted, public testing::WithParamInterface<DeniedCase> {};

// What may not be replaced stays as it was, and the handle is closed.
TEST_P(ReplacingDenied, LeavesTheEntryAsItWas) {
    const DeniedCase& c = GetParam();
    const int handle = pc.dos().createPending("");
    writeText(pc.dos(), handle, "new");
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().publishReplacing(handle, c.target); }), c.error);
    // A refused publishReplacing gives up the pending file, unlike a refused publishNew, which
    // leaves the handle open.
    EXPECT_FALSE(pc.dos().isOpen(handle));
    EXPECT_EQ(outsideText(), "precious");
    EXPECT_FALSE(fs::exists(pc.dir.path().parent_path() / "nowhere-at-all"));
    // symlink_status looks at the link itself, where status would follow it to the outside file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(pc.dir.path() / "OUT.SRL")));
    EXPECT_TRUE(fs::is_directory(pc.dir.path() / "FOLDER.SRL"));
    EXPECT_TRUE(fs::is_fifo(pc.dir.path() / "PIPE.SRL"));
}

INSTANTIATE_TEST_SUITE_P(Entries, ReplacingDenied,
                         testing::Values(DeniedCase{"link_out_of_the_drive", "OUT.SRL", 5},
                                         DeniedCase{"dangling_link_out", "GONE.SRL", 5},
                                         DeniedCase{"directory", "FOLDER.SRL", 5}, DeniedCase{"fifo", "PIPE.SRL", 5},
                                         DeniedCase{"wildcard_name", "*.SRL", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new name must be new: any entry there, one DOS cannot see included,
// makes it taken, and the file stays pending for another name.
TEST_F(Planted, PublishingAsNewNeverTakesAnExistingEntry) {
    const int handle = pc.dos().createPending("C:\\");
    writeText(pc.dos(), handle, "new");
    for (const char* taken : {"OLD.SRL", "OUT.SRL", "GONE.SRL", "FOLDER.SRL", "PIPE.SRL"}) {
        // A taken name is reported by a false result, not by a DOS error, so one handle can go
        // through all five names and still be published afterwards.
        EXPECT_FALSE(pc.dos().publishNew(handle, taken)) << taken;
        EXPECT_TRUE(pc.dos().isOpen(handle));
    }
    EXPECT_TRUE(pc.dos().publishNew(handle, "NEW.SRL"));
    EXPECT_EQ(pc.dir.read("NEW.SRL"), "new");
    EXPECT_EQ(pc.dir.read("OLD.SRL"), "old");
    EXPECT_EQ(outsideText(), "precious");
    EXPECT_FALSE(fs::exists(pc.dir.path().parent_path() / "nowhere-at-all"));
}

// The plain writers meet the same entries: nothing outside is written or
// made, no FIFO blocks an open.
TEST_F(Planted, CreateOpenAndRenameNeverGoThroughALinkOrIntoAFifo) {
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().create("OUT.SRL"); }), 5);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().create("GONE.SRL"); }), 5);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().create("PIPE.SRL"); }), 5);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().open("PIPE.SRL", OpenMode::Read); }), 5);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().open("PIPE.SRL", OpenMode::Write); }), 5);
    // Both renames start from OLD.SRL, so the first refusal must leave it in place for the second.
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().rename("OLD.SRL", "OUT.SRL"); }), 5);
    EXPECT_EQ(test::dosErrorOf([&] { pc.dos().rename("OLD.SRL", "GONE.SRL"); }), 5);
    EXPECT_EQ(pc.dir.read("OLD.SRL"), "old");
    EXPECT_EQ(outsideText(), "precious");
    EXPECT_FALSE(fs::exists(pc.dir.path().parent_path() / "nowhere-at-all"));
    EXPECT_TRUE(fs::is_fifo(pc.dir.path() / "PIPE.SRL"));
}

TEST_F(Planted, AReplacedFileKeepsItsMode) {
    // 0604 is a mode that the usual umasks 022 and 077 would not give a new file, so finding it
    // afterwards shows that it was carried over from the old one.
    ASSERT_EQ(::chmod((pc.dir.path() / "OLD.SRL").c_str(), 0604), 0);
    const int handle = pc.dos().createPending("");
    writeText(pc.dos(), handle, "new");
    // The lower-case name must find the host's OLD.SRL; a second file called old.srl would leave
    // "old" in the one read below.
    pc.dos().publishReplacing(handle, "old.srl");
    struct stat info {};
    ASSERT_EQ(::stat((pc.dir.path() / "OLD.SRL").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(pc.dir.read("OLD.SRL"), "new");
}

TEST_F(Planted, AFileOutsideTheDrivesIsPublishedInItsFolder) {
    test::TempDir folder;
    // The folder is given as a host path, and the names passed to publishNew are then taken within
    // it.
    const int handle = pc.dos().createPendingOnHost(folder.path());
    writeText(pc.dos(), handle, "kept");
    folder.write("RECOV001.SRL", "taken");
    EXPECT_FALSE(pc.dos().publishNew(handle, "RECOV001.SRL"));
    EXPECT_TRUE(pc.dos().publishNew(handle, "RECOV002.SRL"));
    EXPECT_EQ(folder.read("RECOV002.SRL"), "kept");
    EXPECT_EQ(folder.read("RECOV001.SRL"), "taken");
    // Such a folder may be shared: the file is its owner's alone.
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "RECOV002.SRL").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

struct NameCase {
    const char* name;
    bool ours;
};

class TemporaryNames : public testing::TestWithParam<NameCase> {};

TEST_P(TemporaryNames, AreKnownByTheirForm) {
    EXPECT_EQ(machine::dos::isTemporaryName(GetParam().name), GetParam().ours);
}

// Two forms count as ours: ".~SRL" with eight hexadecimal digits in capitals, and "~SRL" with four
// decimal digits, both ending in ".TMP". The refused names each break one detail, such as seven
// digits for eight, or something after the ending.
INSTANTIATE_TEST_SUITE_P(Names, TemporaryNames,
                         testing::Values(NameCase{".~SRL0123ABCD.TMP", true}, NameCase{"~SRL0000.TMP", true},
                                         NameCase{"~SRL9999.TMP", true}, NameCase{".~SRL0123abcd.TMP", false},
                                         NameCase{".~SRL0123ABC.TMP", false}, NameCase{"~SRL00000.TMP", false},
                                         NameCase{"~SRLABCD.TMP", false}, NameCase{"SRL0000.TMP", false},
                                         NameCase{"~SRL0000.TMP.BAK", false}, NameCase{"NOTES.TMP", false}),
                         [](const auto& info) {
                             // The file names hold dots and tildes, which a test name may not, so
                             // these become underscores: "~SRL0000.TMP" gives "_SRL0000_TMP". The
                             // cast matters because isalnum is undefined for negative values.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(TemporaryNames, AreHiddenAndNotToBeGuessed) {
    std::set<std::string> seen;
    for (int k = 0; k < 200; ++k) {
        const std::string name = machine::dos::temporaryName();
        EXPECT_EQ(name.front(), '.');
        EXPECT_TRUE(machine::dos::isTemporaryName(name)) << name;
        seen.insert(name);
    }
    // Random names may repeat by chance, so 196 different ones out of 200 are enough.
    EXPECT_GT(seen.size(), 195u);
}

}  // namespace
