#include "voice/follower.h"

#include <algorithm>
#include <cmath>

#include "voice/word_alignment.h"

namespace voice {

namespace {

constexpr double samplesPerSecond = 16000.0;  // the microphone's rate
// An utterance that goes on longer than this many words has all but its
// last few placed for good, so that the alignment stays short.
constexpr std::size_t longUtterance = 24;
constexpr std::size_t openWords = 8;
// Between words the speaker is taken to go on at their pace for this long.
constexpr double extrapolateSeconds = 0.7;
// Further than this between two placements is a skip (or a repeat), not speech.
constexpr double skipLines = 1.5;
// Heard words in the script's order that confirm a move back or a skip.
constexpr int confirmWords = 3;
constexpr std::size_t lastWordsShown = 8;

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

}  // namespace

Follower::Follower(std::unique_ptr<Listener> listener) : listener_(std::move(listener)) { report_.fitted = true; }

void Follower::startRoll(std::span<const std::string_view> rows, int firstRow, int startRow, std::int64_t nowNs,
                         std::vector<std::int16_t> heardBefore) {
    std::vector<ScriptWord> words = scriptWords(rows, firstRow);
    std::vector<std::string> texts;
    texts.reserve(words.size());
    for (const ScriptWord& word : words) texts.push_back(word.text);
    if (following_ && texts == lastScript_) {
        listener_->restart();
    } else {
        const ScriptFit fit =
            texts.empty() ? ScriptFit{false, {}, "the script has no words to follow"} : listener_->useScript(texts);
        following_ = fit.ready;
        report_.fault = fit.fault;
        lastScript_ = following_ ? texts : std::vector<std::string>{};
        words_.clear();
        for (ScriptWord& word : words) {
            if (!fit.unsayable.contains(word.text)) words_.push_back(std::move(word));
        }
        texts_.clear();
        for (const ScriptWord& word : words_) texts_.push_back(word.text);
        samplesHeard_ = 0;
        lastWordEndSample_ = -1;
    }
    if (following_) {
        const auto kept = static_cast<std::size_t>(settleSeconds * samplesPerSecond);
        if (heardBefore.size() > kept)
            heardBefore.erase(heardBefore.begin(), heardBefore.end() - static_cast<std::ptrdiff_t>(kept));
        listener_->settle(std::move(heardBefore));
    }
    lead_ = 0;
    lastHeard_.clear();
    report_.following = following_;
    report_.lastWords.clear();
    report_.confidence = 0;
    startAt(startRow, nowNs);
}

void Follower::moveTo(int row, std::int64_t nowNs) {
    if (!following_) return;
    listener_->restart();
    startAt(row, nowNs);
}

void Follower::startAt(int row, std::int64_t nowNs) {
    startRow_ = row;
    anchor_ = -1;
    while (anchor_ + 1 < static_cast<int>(words_.size()) && words_[static_cast<std::size_t>(anchor_ + 1)].row < row) {
        ++anchor_;
    }
    rollAnchor_ = anchor_;
    position_ = anchor_;
    committed_ = 0;
    recent_.clear();
    lastHearNs_ = nowNs;
    lastVoiceNs_ = nowNs;
    lastProgressSeconds_ = static_cast<double>(nowNs) / 1e9;
    placedWords_.clear();
    report_.spokenLine = 0;
    report_.spokenFraction = 0;
}

void Follower::hear(std::vector<std::int16_t> samples, std::int64_t nowNs) {
    lastHearNs_ = nowNs;
    if (!following_) return;
    samplesHeard_ += static_cast<std::int64_t>(samples.size());
    listener_->hear(std::move(samples));
}

void Follower::forget(std::int64_t nowNs) {
    if (!following_) return;
    takeHearing();
    listener_->restart();
    anchor_ = position_;
    committed_ = 0;
    placedWords_.clear();
    recent_.clear();
    lastHearNs_ = nowNs;
    lastVoiceNs_ = nowNs;
    lastProgressSeconds_ = static_cast<double>(nowNs) / 1e9;
}

void Follower::nudge(int steps) { lead_ = std::clamp(lead_ + steps * nudgeLines, -mostLeadLines, mostLeadLines); }

double Follower::secondsOfSample(std::int64_t sample) const {
    // Counts back from the newest sample, taken as heard at lastHearNs_: with 48000 heard by 10 s,
    // sample 40000 lies 8000 earlier, at 9.5 s.
    return static_cast<double>(lastHearNs_) / 1e9 - static_cast<double>(samplesHeard_ - sample) / samplesPerSecond;
}

double Follower::lineAfter(int position) const {
    // Before a word of this roll is placed the speaker stands at the start row, even if the word
    // before it ended several rows higher.
    if (position == rollAnchor_) return startRow_;
    if (position < 0) return words_.empty() ? startRow_ : words_.front().row;
    const ScriptWord& word = words_[static_cast<std::size_t>(position)];
    return word.row + word.endFraction;
}

void Follower::takeHearing() {
    Hearing hearing = listener_->take();
    int placed = position_;
    for (const Utterance& utterance : hearing.utterances) {
        const std::span<const std::string> words(utterance.words);
        committed_ = std::min(committed_, words.size());
        std::span<const std::string> open = words.subspan(committed_);
        Alignment alignment = alignHeard(texts_, anchor_, open);
        if (!utterance.ended && open.size() > longUtterance) {
            // The words well before the last have stopped changing: where the
            // best path stood after them is where the speaker was.
            const std::size_t settled = open.size() - openWords;
            anchor_ = alignment.path[settled - 1];
            committed_ += settled;
            open = open.subspan(settled);
            alignment = alignHeard(texts_, anchor_, open);
        }
        if (confirmed(alignment, open, placed, utterance)) {
            placed = alignment.end;
            placedWords_ = utterance.words;
        }
        if (utterance.ended) placedWords_.clear();
        if (!open.empty())
            report_.confidence = static_cast<double>(alignment.matched) / static_cast<double>(open.size());
        if (!words.empty()) {
            const std::size_t shown = std::min(lastWordsShown, words.size());
            lastHeard_.assign(words.end() - static_cast<std::ptrdiff_t>(shown), words.end());
        }
        if (utterance.ended) {
            anchor_ = placed;
            committed_ = 0;
        }
    }
    double atSeconds = static_cast<double>(lastHearNs_) / 1e9;
    if (hearing.lastWordEndSample > lastWordEndSample_) {
        lastWordEndSample_ = hearing.lastWordEndSample;
        atSeconds = secondsOfSample(lastWordEndSample_);
        lastVoiceNs_ = std::max(lastVoiceNs_, static_cast<std::int64_t>(atSeconds * 1e9));
    }
    place(placed, atSeconds);
}

bool Follower::confirmed(const Alignment& alignment, std::span<const std::string> heard, int from,
                         const Utterance& utterance) const {
    // The speaker reading on, or a partial hypothesis taking back its last
    // words, needs no more than the best alignment. A leap along the script
    // between two words (ahead or back) is taken only when the last words
    // heard say so, since the last word of a partial hypothesis changes as
    // it is heard.
    const int confirming = confirmingWords(texts_, heard, alignment);
    // The words new since the speaker was placed at from: past what this
    // hypothesis shares with the one that placed them there.
    const auto shared = static_cast<std::size_t>(
        std::mismatch(utterance.words.begin(), utterance.words.end(), placedWords_.begin(), placedWords_.end()).first -
        utterance.words.begin());
    bool leap = false;
    int before = from;
    for (std::size_t i = shared > committed_ ? shared - committed_ : 0; i < alignment.path.size(); ++i) {
        leap = leap || std::abs(lineAfter(alignment.path[i]) - lineAfter(before)) > skipLines;
        before = alignment.path[i];
    }
    if (leap && confirming < confirmWords) return false;
    if (!utterance.ended || alignment.end >= from) return true;
    // A final hypothesis can be worse than the partial ones before it (a
    // clause lost, the last words misheard): it puts the speaker behind
    // where they had them only with words of its own that confirm the place.
    const auto own = static_cast<int>(utterance.words.size() - shared);
    return std::min(confirming, own) >= confirmWords;
}

void Follower::place(int position, double atSeconds) {
    if (position == position_) return;
    const double from = lineAfter(position_);
    const double to = lineAfter(position);
    // A skip, a repeat or a pause would tell nothing of the speaker's pace.
    const bool afterSilence = !recent_.empty() && atSeconds - recent_.back().seconds > holdAfterSilentSeconds;
    if (position < position_ || to - from > skipLines || afterSilence) recent_.clear();
    recent_.push_back({atSeconds, to});
    if (position > position_) lastProgressSeconds_ = std::max(lastProgressSeconds_, atSeconds);
    // The entry just added is 0 seconds old, so the search finds at least that one and recent_ is
    // not left empty.
    const auto old = std::find_if(recent_.begin(), recent_.end(),
                                  [&](const SpokenAt& at) { return atSeconds - at.seconds <= rateWindowSeconds; });
    recent_.erase(recent_.begin(), old);
    rate_ = speakingRate(recent_, rate_);
    position_ = position;
}

Pace Follower::pace(double displayLine, const BandTiming& timing, std::int64_t nowNs) {
    if (!following_) return {false, 0};
    takeHearing();
    const double nowSeconds = static_cast<double>(nowNs) / 1e9;
    double spoken = lineAfter(position_);
    if (lastWordEndSample_ >= 0 && position_ >= 0 && position_ != rollAnchor_) {
        // The last word placed ended a moment ago and the speaker has gone on
        // since, at their pace, into the next word; unless they have stopped:
        // then the guess falls back to the word.
        const double since = nowSeconds - secondsOfSample(lastWordEndSample_);
        const double going = since <= extrapolateSeconds ? since : std::max(0.0, 2 * extrapolateSeconds - since);
        double ahead = spoken + rate_ * std::max(0.0, going);
        if (position_ + 1 < static_cast<int>(words_.size())) ahead = std::min(ahead, lineAfter(position_ + 1));
        spoken = std::max(spoken, ahead);
    }
    Following following;
    following.displayLine = displayLine - lead_;
    following.spokenLine = spoken;
    following.linesPerSecond = rate_;
    following.silentSeconds = static_cast<double>(nowNs - lastVoiceNs_) / 1e9;
    following.stillSeconds = nowSeconds - lastProgressSeconds_;
    following.placed = position_ != rollAnchor_;
    Pace pace = paceFor(following, timing);
    // The line that stands at the reading point when the text is the lead
    // ahead of the voice.
    if (pace.redraw) pace.row = static_cast<int>(std::floor(spoken + lead_));

    report_.following = true;
    if (position_ >= 0 && position_ != rollAnchor_) {
        const ScriptWord& word = words_[static_cast<std::size_t>(position_)];
        report_.spokenLine = word.row - 10;  // the line number the editor shows for the row
        report_.spokenFraction = word.endFraction;
    }
    report_.lastWords = joined(lastHeard_);
    return pace;
}

}  // namespace voice
