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
    startStream();
    return fit;
}

void DirectListener::restart() {
    const std::int64_t samples = hearing_.samples;
    hearing_ = {};
    hearing_.samples = samples;
    startStream();
}

void DirectListener::startStream() {
    current_ = {};
    speechSeen_ = false;
    streamStart_ = hearing_.samples;
    utteranceStart_ = hearing_.samples;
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
    if (speech) speechSeen_ = true;
    if (!speechSeen_) return;
    Hypothesis heard = recogniser_->hypothesis();
    // An utterance ends on silence once it has words. One without (the
    // detector's first guesses about a quiet line, a cough) goes on: ending
    // it would teach the recogniser's channel estimate silence for speech,
    // and the words after it would be misheard for seconds.
    const bool tooLong = hearing_.samples - utteranceStart_ >= longestUtteranceSamples;
    const bool ends = (!speech || tooLong) && !heard.words.empty();
    if (ends) heard = recogniser_->endUtterance();
    if (heard.lastWordEndSample >= 0) {
        hearing_.lastWordEndSample = std::max(hearing_.lastWordEndSample, streamStart_ + heard.lastWordEndSample);
    }
    current_.words = heard.words;
    if (ends) {
        current_.ended = true;
        hearing_.utterances.push_back(std::move(current_));
        current_ = {};
        speechSeen_ = false;
        utteranceStart_ = hearing_.samples;
        recogniser_->startUtterance();
    }
}

Hearing DirectListener::take() {
    Hearing taken = hearing_;
    taken.utterances.push_back(current_);
    hearing_.utterances.clear();
    return taken;
}

}  // namespace voice
