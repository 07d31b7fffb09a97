#include <gtest/gtest.h>

#include <deque>

#include "services/pace.h"
#include "voice/follower.h"

namespace {

// A listener that hears what the test says it hears.
class ScriptedListener : public voice::Listener {
public:
    struct Log {
        std::vector<std::string> script;
        int restarts = 0;
        std::vector<std::size_t> settled;  // the sizes of what was given to settle on
        std::int64_t samples = 0;
        std::set<std::string> unsayable;
        std::deque<voice::Hearing> hearings;
    };
    explicit ScriptedListener(Log& log) : log_(log) {}
    voice::ScriptFit useScript(std::span<const std::string> words) override {
        log_.script.assign(words.begin(), words.end());
        return {true, log_.unsayable, {}};
    }
    void restart() override { ++log_.restarts; }
    void settle(std::vector<std::int16_t> samples) override { log_.settled.push_back(samples.size()); }
    void hear(std::vector<std::int16_t> samples) override { log_.samples += static_cast<std::int64_t>(samples.size()); }
    voice::Hearing take() override {
        if (log_.hearings.empty()) return {{voice::Utterance{}}, log_.samples, -1};
        voice::Hearing hearing = log_.hearings.front();
        log_.hearings.pop_front();
        return hearing;
    }

private:
    Log& log_;
};

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        // At the last word space is npos, and npos - at is more than is left, so substr takes the
        // rest.
        words.push_back(text.substr(at, space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    return words;
}

constexpr std::int64_t second = 1'000'000'000;
// 21 steps a line, 25 / 31469 s for a unit of delay and 0.0192 s for a copy; the last term, a
// fixed time for each line, is zero here.
const voice::BandTiming vga{21, 25.0 / 31469.0, 38400 * 500e-9, 0};

struct FollowerTest : testing::Test {
    FollowerTest() : follower(std::make_unique<ScriptedListener>(log)) {}
    void start(int startRow = 11) {
        const std::vector<std::string_view> rows{"Good evening and thank you all", "for coming out tonight. I want",
                                                 "to talk about the river that"};
        follower.startRoll(rows, 11, startRow, 0);
    }
    // At a moment, the microphone gave everything up to it and the listener
    // heard these words end a little before.
    voice::Pace hearAt(double seconds, const std::string& words, bool ended = false, double displayLine = 12.0) {
        const auto now = static_cast<std::int64_t>(seconds * second);
        follower.hear(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 16000) -
                                                static_cast<std::size_t>(log.samples)),
                      now);
        log.hearings.push_back({{voice::Utterance{wordsOf(words), ended}}, log.samples, log.samples - 800});
        return follower.pace(displayLine, vga, now);
    }
    ScriptedListener::Log log;
    voice::Follower follower;
};

TEST_F(FollowerTest, PlacesTheWordsHeardInTheScript) {
    start();
    EXPECT_EQ(log.script.size(), 18u);
    hearAt(2.0, "good evening and thank you");
    // A position is the row plus the share of its text spoken: "you" ends at column 26 of the 30
    // in row 11.
    EXPECT_NEAR(follower.spokenLine(), 11 + 26.0 / 30.0, 1e-9);
    hearAt(3.0, "good evening and thank you all for coming");
    EXPECT_NEAR(follower.spokenLine(), 12 + 10.0 / 30.0, 1e-9);
    EXPECT_EQ(follower.report().spokenLine, 2);
    EXPECT_EQ(follower.report().lastWords, "good evening and thank you all for coming");
    EXPECT_DOUBLE_EQ(follower.report().confidence, 1.0);
}

TEST_F(FollowerTest, StartsWhereTheRollStarts) {
    start(12);
    EXPECT_EQ(follower.spokenLine(), 12);
    hearAt(1.0, "for coming out");
    EXPECT_NEAR(follower.spokenLine(), 12 + 14.0 / 30.0, 1e-9);
}

TEST_F(FollowerTest, UtterancesFollowOnFromWhereTheLastOneEnded) {
    start();
    hearAt(2.0, "good evening and thank you all", true);
    // An ended utterance is closed, so this hearing holds just the new words; an open one is told
    // again from its beginning, as in the first test.
    hearAt(3.0, "for coming");
    EXPECT_NEAR(follower.spokenLine(), 12 + 10.0 / 30.0, 1e-9);
}

TEST_F(FollowerTest, LeavesOutWordsItCannotSay) {
    log.unsayable = {"tonight"};
    start();
    EXPECT_EQ(log.script.size(), 18u);  // the recogniser is given all, and says which it cannot say
    hearAt(2.0, "good evening and thank you all for coming out i want");
    // "want" ends at column 30 of 30 in row 12, which is 12 + 30 / 30.
    EXPECT_NEAR(follower.spokenLine(), 13.0, 1e-9);
}

TEST_F(FollowerTest, HoldsWhenTheVoiceStopsAndGoesOnWithIt) {
    start();
    EXPECT_FALSE(hearAt(2.0, "good evening and thank you all").hold);
    const auto now = static_cast<std::int64_t>(4.0 * second);
    follower.hear({}, now);
    // Two seconds have gone by without a word. The spoken line is passed as the displayed one, so
    // that the silence causes the hold and not a text too far ahead.
    EXPECT_TRUE(follower.pace(follower.spokenLine(), vga, now).hold);
    EXPECT_FALSE(hearAt(4.2, "good evening and thank you all for").hold);
}

// Far behind a speaker the words have placed, the picture is redrawn with
// their line at the reading point (the lead's worth ahead of it).
TEST_F(FollowerTest, AFarSpeakersLineIsRedrawnAtTheReadingPoint) {
    start();
    EXPECT_FALSE(hearAt(1.0, "", false, 8.0).redraw);  // before the first word it rolls there
    const voice::Pace pace = hearAt(2.0, "good evening and thank you all for coming out tonight", false, 9.0);
    EXPECT_TRUE(pace.redraw);
    EXPECT_EQ(pace.row, 12);
    follower.nudge(+4);
    EXPECT_EQ(hearAt(2.1, "good evening and thank you all for coming out tonight", false, 9.0).row, 13);
}

// The speaker's own jump: they read on from the row it went to, as at the
// start of a roll, and what was heard before it is gone.
TEST_F(FollowerTest, MovesWithTheSpeakersJump) {
    start();
    hearAt(2.0, "good evening and thank you all for coming out tonight i want");
    follower.moveTo(11, static_cast<std::int64_t>(2.1 * second));
    EXPECT_EQ(log.restarts, 1);
    EXPECT_EQ(follower.spokenLine(), 11);
    hearAt(3.0, "good evening and");
    EXPECT_NEAR(follower.spokenLine(), 11 + 16.0 / 30.0, 1e-9);
}

TEST_F(FollowerTest, NudgesPutTheTextAheadOfTheVoiceOrBehind) {
    start();
    const double level = hearAt(2.0, "good evening and thank you all").delay;
    follower.nudge(+1);
    const double ahead = hearAt(2.1, "good evening and thank you all").delay;
    follower.nudge(-1);
    follower.nudge(-1);
    const double behind = hearAt(2.2, "good evening and thank you all").delay;
    // Text ahead of the voice needs a faster roll, which is a smaller delay. One nudge up and two
    // down leave the text one behind.
    EXPECT_LT(ahead, level);
    EXPECT_GT(behind, level);
    for (int k = 0; k < 20; ++k) follower.nudge(+1);
    // Twenty more nudges ask for more speed than there is, and the delay stops at its lower bound.
    EXPECT_EQ(hearAt(2.3, "good evening and thank you all").delay, services::DelayMin);
}

TEST_F(FollowerTest, ForgetsWhatWasHeardDuringAPause) {
    start();
    hearAt(2.0, "good evening and thank you all");
    follower.forget(static_cast<std::int64_t>(12.0 * second));
    EXPECT_EQ(log.restarts, 1);
    // The pause is not silence: the voice has the usual time to go on.
    const auto now = static_cast<std::int64_t>(12.5 * second);
    // 10.5 seconds after the last words, but half a second after the pause ended at 12.0.
    follower.hear({}, now);
    EXPECT_FALSE(follower.pace(follower.spokenLine(), vga, now).hold);
    hearAt(13.0, "for coming");
    // The place in the script outlives the pause: "for coming" is found right after "all".
    EXPECT_NEAR(follower.spokenLine(), 12 + 10.0 / 30.0, 1e-9);
}

// What the microphone heard while the editor waited teaches the recogniser
// the channel at every roll: its last five seconds, none of it followed.
TEST_F(FollowerTest, SettlesTheListenerOnWhatWasHeardBeforeEachRoll) {
    const std::vector<std::string_view> rows{"Good evening and thank you all", "for coming out tonight. I want"};
    follower.startRoll(rows, 11, 11, 0, std::vector<std::int16_t>(12 * 16000));
    follower.startRoll(rows, 11, 12, second, std::vector<std::int16_t>(2 * 16000));
    follower.startRoll(rows, 11, 11, 2 * second);
    EXPECT_EQ(log.settled, (std::vector<std::size_t>{5 * 16000, 2 * 16000, 0}));
    EXPECT_EQ(log.samples, 0);
    EXPECT_EQ(follower.spokenLine(), 11);
}

// The last hypothesis of an utterance may be worse than the partial ones
// before it: it takes the speaker back only with three words of its own
// that confirm the place.
struct FinalCase {
    const char* name;
    const char* partial;
    const char* final;
    double line;  // where the speaker is then
};

class FinalHypothesis : public FollowerTest, public testing::WithParamInterface<FinalCase> {};

TEST_P(FinalHypothesis, TakesTheSpeakerBackOnlyWithWordsThatConfirmIt) {
    const FinalCase& c = GetParam();
    start();
    hearAt(2.0, c.partial);
    hearAt(2.5, c.final, true);
    EXPECT_NEAR(follower.spokenLine(), c.line, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Follower, FinalHypothesis,
    testing::Values(FinalCase{"agreeing", "good evening and thank you all for coming",
                              "good evening and thank you all for coming", 12 + 10.0 / 30.0},
                    FinalCase{"going_on", "good evening and thank you all", "good evening and thank you all for coming",
                              12 + 10.0 / 30.0},
                    FinalCase{"its_last_words_lost", "good evening and thank you all for coming", "good evening and",
                              12 + 10.0 / 30.0},
                    FinalCase{"its_last_word_misheard", "good evening and thank you all for coming out",
                              "good evening thank you all when", 12 + 14.0 / 30.0},
                    FinalCase{"a_clause_lost", "good evening and thank you all for coming out",
                              "good evening and thank you all", 12 + 14.0 / 30.0},
                    FinalCase{"the_speaker_said_it_again", "good evening and thank you all for coming out",
                              "good evening and thank you all for coming out and thank you all", 12.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A leap along the script between two words heard, ahead or back, needs
// three words heard in the script's order: a partial hypothesis's last
// word changes as it is heard. Until then the speaker stays where they were.
struct LeapCase {
    const char* name;
    const char* heard;
    double line;
};

class Leap : public FollowerTest, public testing::WithParamInterface<LeapCase> {};

TEST_P(Leap, IsTakenOnThreeWordsInOrder) {
    const std::vector<std::string_view> rows{"Good evening and thank you all", "for coming out tonight. I want",
                                             "to talk about the river that", "runs through the middle of our",
                                             "town, and about the people who"};
    follower.startRoll(rows, 11, 11, 0);
    hearAt(2.0, GetParam().heard);
    EXPECT_NEAR(follower.spokenLine(), GetParam().line, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Follower, Leap,
                         testing::Values(LeapCase{"two_words_far_ahead_are_not_enough", "good evening middle of", 11.0},
                                         LeapCase{"three_are", "good evening the middle of", 14 + 26.0 / 30.0},
                                         LeapCase{"reading_on_needs_no_more_than_the_alignment",
                                                  "good evening and thank you all for coming out tonight i want",
                                                  13.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowerTest, TheSameScriptAgainOnlyRestartsTheListener) {
    start();
    // Emptied by hand, so that a second useScript would show as a script filled again.
    log.script.clear();
    start();
    EXPECT_TRUE(log.script.empty());
    EXPECT_EQ(log.restarts, 1);
}

}  // namespace
