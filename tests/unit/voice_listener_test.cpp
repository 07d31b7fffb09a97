#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "voice/listener.h"

namespace {

// A recogniser that hears speech, and words, as the test says for each
// moment (counted in samples since the first was fed); it tells where its
// last word ended in samples since its stream started.
struct Script {
    std::function<bool(std::int64_t)> speech = [](std::int64_t) { return false; };
    std::function<std::vector<std::string>(std::int64_t)> words = [](std::int64_t) {
        return std::vector<std::string>{};
    };
    std::vector<std::size_t> chunks;  // the sizes fed
    int utterancesStarted = 0;
    int utterancesEnded = 0;
    int streams = 0;
    std::vector<std::size_t> settled;
    std::int64_t fed = 0;  // since the first sample
};

class ScriptedRecogniser : public voice::Recogniser {
public:
    explicit ScriptedRecogniser(Script& script) : script_(script) {}
    voice::ScriptFit useScript(std::span<const std::string>) override { return {true, {}, {}}; }
    void startStream() override {
        fed_ = 0;
        ++script_.streams;
    }
    void startUtterance() override { ++script_.utterancesStarted; }
    void settle(std::span<const std::int16_t> samples) override { script_.settled.push_back(samples.size()); }
    void feed(std::span<const std::int16_t> samples) override {
        fed_ += static_cast<std::int64_t>(samples.size());
        script_.fed += static_cast<std::int64_t>(samples.size());
        script_.chunks.push_back(samples.size());
    }
    bool inSpeech() override { return script_.speech(script_.fed); }
    voice::Hypothesis hypothesis() override {
        auto words = script_.words(script_.fed);
        return {words, words.empty() ? -1 : fed_ - 100};
    }
    voice::Hypothesis endUtterance() override {
        ++script_.utterancesEnded;
        return hypothesis();
    }

private:
    Script& script_;
    std::int64_t fed_ = 0;
};

// All zeros will do, since the recogniser goes by the count and not the sound.
std::vector<std::int16_t> samples(std::size_t count) { return std::vector<std::int16_t>(count, 0); }

TEST(DirectListener, HearsAnUtteranceUntilSilenceEndsIt) {
    Script script;
    script.speech = [](std::int64_t at) { return at > 1600 && at <= 8000; };
    script.words = [](std::int64_t at) {
        return at <= 4000 ? std::vector<std::string>{"good"} : std::vector<std::string>{"good", "evening"};
    };
    const auto listener = voice::directListener(std::make_unique<ScriptedRecogniser>(script));
    ASSERT_TRUE(listener->useScript(std::vector<std::string>{"good", "evening"}).ready);
    listener->hear(samples(4000));
    // Fed in pieces of at most 800 samples, so that silence is noticed soon.
    EXPECT_EQ(script.chunks, (std::vector<std::size_t>{800, 800, 800, 800, 800}));
    voice::Hearing heard = listener->take();
    ASSERT_EQ(heard.utterances.size(), 1u);
    EXPECT_EQ(heard.utterances[0].words, (std::vector<std::string>{"good"}));
    EXPECT_FALSE(heard.utterances[0].ended);
    EXPECT_EQ(heard.samples, 4000);
    // 4000 fed, less the recogniser's 100.
    EXPECT_EQ(heard.lastWordEndSample, 3900);

    // Brings the stream to 9600. Speech lasts up to and including 8000, so the piece that ends at
    // 8800 is the first to find silence.
    listener->hear(samples(5600));
    heard = listener->take();
    ASSERT_EQ(heard.utterances.size(), 2u);
    EXPECT_TRUE(heard.utterances[0].ended);
    EXPECT_EQ(heard.utterances[0].words, (std::vector<std::string>{"good", "evening"}));
    EXPECT_TRUE(heard.utterances[1].words.empty());
    EXPECT_EQ(script.utterancesEnded, 1);
    // The first utterance, and the one opened after it ended.
    EXPECT_EQ(script.utterancesStarted, 2);
    // An ended utterance is told once.
    EXPECT_EQ(listener->take().utterances.size(), 1u);
}

TEST(DirectListener, AnUtteranceWithoutWordsDoesNotEndOnSilence) {
    Script script;
    script.speech = [](std::int64_t at) { return at <= 1600; };
    const auto listener = voice::directListener(std::make_unique<ScriptedRecogniser>(script));
    listener->useScript(std::vector<std::string>{"good"});
    listener->hear(samples(8000));
    // The silence after 1600 has no words to close off, so the utterance stays open.
    EXPECT_EQ(script.utterancesEnded, 0);
    EXPECT_EQ(listener->take().lastWordEndSample, -1);
}

// Noise the detector takes for a voice opens an utterance that no word
// comes into: after a second it is dropped, and the words said after it
// are an utterance of their own, timed in the listener's count.
TEST(DirectListener, DropsAVoiceWithoutWordsAndTimesTheWordsAfterIt) {
    Script script;
    script.speech = [](std::int64_t at) { return at > 800; };
    script.words = [](std::int64_t at) {
        return at > 40000 ? std::vector<std::string>{"good"} : std::vector<std::string>{};
    };
    const auto listener = voice::directListener(std::make_unique<ScriptedRecogniser>(script));
    listener->useScript(std::vector<std::string>{"good"});
    listener->hear(samples(32000));
    // Dropped once a second had passed with no word: nothing is told of it.
    EXPECT_EQ(script.utterancesEnded, 1);
    voice::Hearing heard = listener->take();
    ASSERT_EQ(heard.utterances.size(), 1u);
    EXPECT_TRUE(heard.utterances[0].words.empty());
    EXPECT_EQ(heard.lastWordEndSample, -1);
    listener->hear(samples(9600));
    heard = listener->take();
    ASSERT_EQ(heard.utterances.size(), 1u);
    EXPECT_EQ(heard.utterances[0].words, std::vector<std::string>{"good"});
    EXPECT_EQ(heard.lastWordEndSample, 41600 - 100);
}

// What was heard before the stream teaches the recogniser the channel; it
// is no part of the stream, which starts afresh after it.
TEST(DirectListener, SettlesOnSoundFromBeforeTheStream) {
    Script script;
    const auto listener = voice::directListener(std::make_unique<ScriptedRecogniser>(script));
    listener->useScript(std::vector<std::string>{"good"});
    const int streams = script.streams;
    listener->settle(samples(48000));
    EXPECT_EQ(script.settled, std::vector<std::size_t>{48000});
    EXPECT_EQ(script.streams, streams + 1);
    EXPECT_EQ(listener->take().samples, 0);
}

TEST(DirectListener, EndsAnUtteranceThatGoesOnTooLong) {
    Script script;
    script.speech = [](std::int64_t) { return true; };
    script.words = [](std::int64_t) { return std::vector<std::string>{"good"}; };
    const auto listener = voice::directListener(std::make_unique<ScriptedRecogniser>(script));
    listener->useScript(std::vector<std::string>{"good"});
    listener->hear(samples(16000 * 65));
    // Two ends and not three in 65 seconds of unbroken speech put the limit between about 22 and
    // 32.5 seconds.
    EXPECT_EQ(script.utterancesEnded, 2);
    const voice::Hearing heard = listener->take();
    // The two that ended and the one still open.
    ASSERT_EQ(heard.utterances.size(), 3u);
    EXPECT_TRUE(heard.utterances[1].ended);
}

TEST(DirectListener, ARestartForgetsAndCountsOnFromWhereItWas) {
    Script script;
    script.speech = [](std::int64_t at) { return at > 800; };
    script.words = [](std::int64_t at) {
        return at > 800 ? std::vector<std::string>{"good"} : std::vector<std::string>{};
    };
    const auto listener = voice::directListener(std::make_unique<ScriptedRecogniser>(script));
    listener->useScript(std::vector<std::string>{"good"});
    listener->hear(samples(3200));
    listener->restart();
    EXPECT_EQ(script.streams, 2);
    listener->hear(samples(1600));
    const voice::Hearing heard = listener->take();
    // The count runs on over the restart, 3200 + 1600, though the recogniser's own began again at
    // 0.
    EXPECT_EQ(heard.samples, 4800);
    // The new stream's word, placed in the listener's own count.
    EXPECT_EQ(heard.lastWordEndSample, 3200 + 1600 - 100);
    // The "good" heard before the restart is gone, or there would be more than one utterance or
    // word.
    ASSERT_EQ(heard.utterances.size(), 1u);
    EXPECT_EQ(heard.utterances[0].words, (std::vector<std::string>{"good"}));
}

TEST(BackgroundListener, HearsOnItsOwnThread) {
    Script script;
    script.speech = [](std::int64_t at) { return at > 800; };
    script.words = [](std::int64_t) { return std::vector<std::string>{"good"}; };
    const auto listener = voice::backgroundListener(std::make_unique<ScriptedRecogniser>(script));
    listener->useScript(std::vector<std::string>{"good"});
    listener->hear(samples(3200));
    voice::Hearing heard;
    for (int tries = 0; tries < 500 && heard.samples < 3200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        heard = listener->take();
    }
    EXPECT_EQ(heard.samples, 3200);
    ASSERT_FALSE(heard.utterances.empty());
    EXPECT_EQ(heard.utterances.back().words, (std::vector<std::string>{"good"}));
    // Sound to settle on goes to the recogniser on the worker too, before
    // what is heard after it.
    listener->settle(samples(4000));
    listener->hear(samples(800));
    for (int tries = 0; tries < 500 && heard.samples < 4000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        heard = listener->take();
    }
    EXPECT_EQ(script.settled, std::vector<std::size_t>{4000});
    EXPECT_EQ(heard.samples, 4000);
    // A restart drops what is queued and starts a new stream.
    listener->hear(samples(1600));
    listener->restart();
    EXPECT_EQ(listener->take().utterances.back().words, std::vector<std::string>{});
}

}  // namespace
