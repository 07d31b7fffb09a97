// Kills of the real binary in the middle of its saves, in a bounded loop:
// the script and the settings are always one whole version, and nothing is
// left behind. (bench_files_kills runs the same with many more kills.)
#include <gtest/gtest.h>

#include "support/kills_during_saves.h"
#include "support/tape_run.h"

namespace {

TEST(KillsDuringSaves, NeverDamageAFileNorLeaveOneBehind) {
    test::TempDir dir;
    const test::KillTally tally = test::killDuringSaves(SCRIPTROLLER_BINARY, dir.path(), 40, 1234);
    EXPECT_GT(tally.kills, 30) << "the runs ended before they could be killed";
    EXPECT_EQ(tally.damagedScripts, 0);
    EXPECT_EQ(tally.damagedSettings, 0);
    EXPECT_EQ(tally.leftovers, 0);
}

}  // namespace
