// The file slot's guard closes what a region opened into the slot, whether
// the region ends by returning or by an error, and empties the slot.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "machine/dos_error.h"
#include "program/file_slot.h"
#include "services/dos_files.h"
#include "unit/dos_fixture.h"

namespace {

struct RegionCase {
    const char* name;
    bool fails;
};

class FileSlotGuard : public testing::TestWithParam<RegionCase> {};

TEST_P(FileSlotGuard, ClosesWhatTheRegionOpened) {
    test::DosFixture pc;
    std::ofstream(pc.dir.path() / "NOTES.TXT") << "notes\r\n";
    program::FileSlot slot;
    int handle = -1;
    auto region = [&] {
        const program::FileSlotGuard open(slot, *pc.pc);
        slot.handle = services::openFile(*pc.pc, "C:\\NOTES.TXT", services::FileAccess::Read);
        handle = *slot.handle;
        if (GetParam().fails) throw machine::DosError(machine::dosCode::accessDenied);
    };
    if (GetParam().fails) EXPECT_THROW(region(), machine::DosError);
    else region();
    EXPECT_FALSE(slot.handle);
    EXPECT_FALSE(services::isFileOpen(*pc.pc, handle));
}

INSTANTIATE_TEST_SUITE_P(Regions, FileSlotGuard,
                         testing::Values(RegionCase{"ending_normally", false}, RegionCase{"ending_in_an_error", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pending file that a failing region never published is discarded: no
// file of any name is left behind.
TEST(FileSlotGuardPending, DiscardsTheUnpublishedFile) {
    test::DosFixture pc;
    program::FileSlot slot;
    try {
        const program::FileSlotGuard pending(slot, *pc.pc);
        slot.handle = services::createPendingFile(*pc.pc, "C:\\");
        services::writeFile(*pc.pc, *slot.handle, std::string_view("half a script"));
        throw std::runtime_error("the region fails");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(slot.handle);
    EXPECT_TRUE(std::filesystem::is_empty(pc.dir.path()));
}

}  // namespace
