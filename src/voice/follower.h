#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "voice/listener.h"
#include "voice/script_words.h"
#include "voice/speaking_rate.h"
#include "voice/speed_controller.h"
#include "voice/voice_report.h"
#include "voice/word_alignment.h"

namespace voice {

// Follows a speaker through the script: what the listener hears is placed
// in the script's words, and the display's speed is chosen from where the
// speaker is and how fast they go.
class Follower {
public:
    explicit Follower(std::unique_ptr<Listener> listener);

    // A roll begins with the speaker before startRow; rows are the text rows
    // from firstRow on. What was heard before is not followed; its last
    // few seconds (heardBefore) teach the recogniser the channel.
    void startRoll(std::span<const std::string_view> rows, int firstRow, int startRow, std::int64_t nowNs,
                   std::vector<std::int16_t> heardBefore = {});
    // Samples heard since the last call.
    void hear(std::vector<std::int16_t> samples, std::int64_t nowNs);
    // The display was paused: what was heard meanwhile is gone.
    void forget(std::int64_t nowNs);
    // The speaker moved the display to row (a paragraph jump): they read on
    // from there, as at the start of a roll.
    void moveTo(int row, std::int64_t nowNs);
    // The speaker pressed faster (steps > 0) or slower: the text stands a
    // little further ahead of the voice, or behind it.
    void nudge(int steps);
    // The pace of the next band, the display's reading point being at displayLine.
    Pace pace(double displayLine, const BandTiming& timing, std::int64_t nowNs);
    // Whether it has a script to follow.
    bool following() const { return following_; }
    const VoiceReport& report() const { return report_; }

    // Where the speaker is, in lines (row plus fraction), as last placed.
    double spokenLine() const { return lineAfter(position_); }

    static constexpr double nudgeLines = 0.25;
    static constexpr double mostLeadLines = 2.0;
    static constexpr double usualRate = 0.45;  // lines a second, until the speaker's own is known
    static constexpr double settleSeconds =
        5.0;  // of what was heard before a roll, the channel is learnt from this much

private:
    void startAt(int row, std::int64_t nowNs);
    void takeHearing();
    bool confirmed(const Alignment& alignment, std::span<const std::string> heard, int from,
                   const Utterance& utterance) const;
    void place(int position, double atSeconds);
    double lineAfter(int position) const;
    double secondsOfSample(std::int64_t sample) const;

    std::unique_ptr<Listener> listener_;
    std::vector<ScriptWord> words_;
    std::vector<std::string> texts_;  // the words' texts, for the alignment
    std::vector<std::string> lastScript_;
    bool following_ = false;
    int startRow_ = 0;
    int rollAnchor_ = -1;        // the last word before the roll's first row
    int anchor_ = -1;            // the last word known said before the current utterance's words
    std::size_t committed_ = 0;  // words of the current utterance accounted for in anchor_
    int position_ = -1;          // the last word said, as placed now
    std::vector<SpokenAt> recent_;
    double rate_ = usualRate;
    double lead_ = 0;
    std::int64_t samplesHeard_ = 0;  // given to the listener since the roll began
    std::int64_t lastHearNs_ = 0;
    std::int64_t lastVoiceNs_ = 0;    // the voice last heard, or the roll's start
    double lastProgressSeconds_ = 0;  // when the speaker last went on in the script
    std::int64_t lastWordEndSample_ = -1;
    VoiceReport report_;
    std::vector<std::string> lastHeard_;
    std::vector<std::string> placedWords_;  // the utterance going on, as it was when it last placed the speaker
};

}  // namespace voice
