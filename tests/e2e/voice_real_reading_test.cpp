#include <gtest/gtest.h>

#include "support/read_aloud.h"
#include "support/tape_run.h"
#include "support/voice_run.h"

// The real program follows a person reading (LibriVox passages, each word
// timed against its transcription), headless on the virtual clock: the
// line at the screen's centre, measured from the pictures alone, against
// the line the reader is on.
namespace {

test::Track follow(const test::Reading& reading) {
    test::TempDir dir;
    test::Track track = test::runVoice(dir, test::readingRun(reading));
    EXPECT_EQ(track.status, 0) << track.diagnostics;
    EXPECT_EQ(track.diagnostics, "");
    return track;
}

struct ConditionCase {
    const char* name;
    test::Reading (*made)();
    double percentile95;  // lines, from the first word to the last
};

class FollowsAReader : public testing::TestWithParam<ConditionCase> {};

// However the voice reaches the program, the line read stays at the
// centre, and the display never stands for long while words are said.
TEST_P(FollowsAReader, KeepingTheLineReadAtTheCentre) {
    if (!test::readingInstalled()) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    const test::Reading reading = GetParam().made();
    const test::Track track = follow(reading);
    const double first = reading.words.front().start;
    const double last = reading.words.back().end;
    const std::vector<double> errors = track.errors(first, last);
    ASSERT_GT(errors.size(), 300u);
    EXPECT_LE(test::median(test::absolute(errors)), 0.2);
    EXPECT_LE(test::percentile(errors, 0.95), GetParam().percentile95);
    EXPECT_LE(test::longestStandWhileSpeaking(track, reading, first, last), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Reading, FollowsAReader,
    testing::Values(ConditionCase{"clean", [] { return test::readAloud(); }, 0.5},
                    ConditionCase{"telephone_line", [] { return test::overTelephone(test::readAloud()); }, 0.75},
                    ConditionCase{"pink_noise_10_db_below", [] { return test::inNoise(test::readAloud(), 10); }, 0.75}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader leaves out a sentence of four lines: the line they read
// stands at the centre within two seconds of the first word past it, and
// stays there.
TEST(ReaderFollowing, CatchesUpOnASentenceLeftOut) {
    if (!test::readingInstalled()) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    test::ReadingPlan plan;
    plan.sentenceLeftOut = true;
    const test::Reading reading = test::readAloud(plan);
    const test::Track track = follow(reading);
    const double past = reading.firstWordOf(3).start;
    // Before it, the display was with the reader.
    ASSERT_LE(std::abs(track.errorAt(past - 0.5).value_or(99)), 0.75);
    EXPECT_LE(test::closeForGoodAfter(track, past, reading.words.back().end, 0.5), 2.0);
    EXPECT_LE(test::closeForGoodAfter(track, past, reading.words.back().end, 0.75), 3.0);
}

// A pause of six seconds: the display stands from a second and a half into
// it, and moves again as soon as the reader goes on.
TEST(ReaderFollowing, HoldsThroughAPauseAndGoesOnWithTheReader) {
    if (!test::readingInstalled()) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    test::ReadingPlan plan;
    plan.pauseSeconds = 6.0;
    const test::Reading reading = test::readAloud(plan);
    const test::Track track = follow(reading);
    const double silence = reading.lastWordOf(plan.pauseAfter).end;
    const double resumes = reading.firstWordOf(plan.pauseAfter + 1).start;
    const auto from = track.centreAt(silence + 1.5);
    const auto to = track.centreAt(resumes);
    ASSERT_TRUE(from && to);
    EXPECT_LT(*to - *from, 0.1);
    const auto moved = track.firstMoveAfter(resumes - 0.05);
    ASSERT_TRUE(moved);
    EXPECT_LE(*moved - resumes, 0.5);
}

}  // namespace
