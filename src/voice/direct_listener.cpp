#include "voice/direct_listener.h"

#include <algorithm>

namespace voice {

namespace {

// Samples fed at a time: the silence that ends an utterance is noticed
// within this, and the partial hypothesis is read as often.
constexpr std::size_t chunkSamples = 800;
// An utterance is ended after this long even without silence (a speaker who
// never pauses, or noise heard as speech), so that the recogniser's work
// for its partial hypothesis, and its memory, stay bounded.
constexpr std::int64_t longestUtteranceSamples = 30 * 16000;

}  // namespace

std::unique_ptr<Listener> directListener(std::unique_ptr<Recogniser> recogniser) {
    return std::make_unique<DirectListener>(std::move(recogniser));
}

ScriptFit DirectListener::useScript(std::span<const std::string> words) {
    ScriptFit fit = recogniser_->useScript(words);
    ready_ = fit.ready;
    hearing_ = {};
    current_ = {};
    startUtterance();
    return fit;
}

void DirectListener::restart() {
    const std::int64_t samples = hearing_.samples;
    hearing_ = {};
    hearing_.samples = samples;
    current_ = {};
    startUtterance();
}

void DirectListener::settle(std::vector<std::int16_t> samples) {
    if (!ready_ || samples.empty()) return;
    recogniser_->settle(samples);
    startUtterance();
}

// Each utterance is a stream of its own: the recogniser's count of frames
// slips a little at every utterance it starts within a stream (and by as
// much as a second after noise it took for speech), while a new stream
// counts from where this listener's count of samples stands.
void DirectListener::startUtterance() {
    speechSeen_ = false;
    streamStart_ = hearing_.samples;
    if (!ready_) return;
    recogniser_->startStream();
    recogniser_->startUtterance();
}

void DirectListener::hear(std::vector<std::int16_t> samples) {
    const std::span<const std::int16_t> all(samples);
    for (std::size_t at = 0; at < all.size(); at += chunkSamples) {
        feed(all.subspan(at, std::min(chunkSamples, all.size() - at)));
    }
}

void DirectListener::feed(std::span<const std::int16_t> chunk) {
    hearing_.samples += static_cast<std::int64_t>(chunk.size());
    if (!ready_) return;
    recogniser_->feed(chunk);
    const bool speech = recogniser_->inSpeech();
    if (speech && !speechSeen_) {
        speechSeen_ = true;
        speechStart_ = hearing_.samples;
    }
    if (!speechSeen_) return;
    Hypothesis heard = recogniser_->hypothesis();
    // What the detector took for a voice without a word in it for this long
    // (noise, a cough, breath) is dropped, so that the words after it start
    // an utterance of their own. An utterance ends on silence only once it
    // has words: the detector's guesses about a quiet line come and go.
    if (heard.words.empty()) {
        if (hearing_.samples - speechStart_ >= wordlessSamples) {
            recogniser_->endUtterance();
            startUtterance();
        }
        return;
    }
    const bool tooLong = hearing_.samples - speechStart_ >= longestUtteranceSamples;
    const bool ends = !speech || tooLong;
    if (ends) heard = recogniser_->endUtterance();
    if (heard.lastWordEndSample >= 0) {
        hearing_.lastWordEndSample = std::max(hearing_.lastWordEndSample, streamStart_ + heard.lastWordEndSample);
    }
    current_.words = heard.words;
    if (ends) {
        current_.ended = true;
        hearing_.utterances.push_back(std::move(current_));
        current_ = {};
        startUtterance();
    }
}

Hearing DirectListener::take() {
    Hearing taken = hearing_;
    taken.utterances.push_back(current_);
    hearing_.utterances.clear();
    return taken;
}

}  // namespace voice
