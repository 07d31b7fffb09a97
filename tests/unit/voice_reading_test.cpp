#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/read_aloud.h"
#include "voice/engine/pocketsphinx_recogniser.h"
#include "voice/listener.h"
#include "voice/script_words.h"
#include "voice/voice_engine.h"

// The listener with the real recogniser on a real person's reading, in
// this process: a few passages each, so that they stay quick.
namespace {

std::vector<std::string> spokenWordsOf(const test::Reading& reading) {
    const std::vector<std::string_view> rows(reading.script.begin(), reading.script.end());
    std::vector<std::string> words;
    for (const voice::ScriptWord& word : voice::scriptWords(rows, 11)) words.push_back(word.text);
    return words;
}

std::unique_ptr<voice::Listener> listenerOnTheModel() {
    std::string fault;
    auto recogniser = voice::openPocketSphinx(voice::defaultSpeechModel, voice::defaultDictionary, fault);
    if (!recogniser) throw std::runtime_error(fault);
    return voice::directListener(std::move(recogniser));
}

// The microphone's samples of the reading from one word's start to
// another's end, with a little of the room around them.
std::vector<std::int16_t> between(const test::Recording& microphone, const test::SaidWord& first,
                                  const test::SaidWord& last) {
    const auto from = static_cast<std::size_t>(std::max(0.0, first.start - 0.3) * microphone.rate);
    const auto to = std::min(microphone.samples.size(), static_cast<std::size_t>((last.end + 0.6) * microphone.rate));
    return {microphone.samples.begin() + static_cast<std::ptrdiff_t>(from),
            microphone.samples.begin() + static_cast<std::ptrdiff_t>(to)};
}

std::vector<std::string> firstUtterance(voice::Listener& listener) {
    const voice::Hearing heard = listener.take();
    return heard.utterances.front().words;
}

struct ChannelCase {
    const char* name;
    // What the listener hears before the first passage is said.
    std::function<void(voice::Listener&, const test::Reading&, const test::Recording&)> before;
};

class LearnsTheChannel : public testing::TestWithParam<ChannelCase> {};

// Over a telephone line the recogniser's own idea of the channel loses the
// first sentence's start ("when dashwood"); what it learnt of the line
// before gives it back.
TEST_P(LearnsTheChannel, SoThatTheFirstSentenceIsHeard) {
    if (!test::readingInstalled()) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    const test::Reading reading = test::overTelephone(test::readAloud());
    const test::Recording microphone = test::atMicrophoneRate(reading.recording);
    const auto listener = listenerOnTheModel();
    listener->useScript(spokenWordsOf(reading));
    GetParam().before(*listener, reading, microphone);
    listener->hear(between(microphone, reading.firstWordOf(0), reading.lastWordOf(0)));
    const std::vector<std::string> heard = firstUtterance(*listener);
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{"and", "mr", "john", "dashwood"}));
}

INSTANTIATE_TEST_SUITE_P(
    Telephone, LearnsTheChannel,
    testing::Values(
        ChannelCase{"from_what_the_microphone_heard_before_the_roll",
                    [](voice::Listener& listener, const test::Reading& reading, const test::Recording& microphone) {
                        listener.settle(between(microphone, reading.firstWordOf(3), reading.lastWordOf(4)));
                    }},
        ChannelCase{"from_the_roll_before_with_another_script",
                    [](voice::Listener& listener, const test::Reading& reading, const test::Recording& microphone) {
                        listener.hear(between(microphone, reading.firstWordOf(1), reading.lastWordOf(4)));
                        listener.take();
                        std::vector<std::string> edited = spokenWordsOf(reading);
                        edited.insert(edited.begin(), "ladies");
                        listener.useScript(edited);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Pink noise 10 dB below the voice from the start: the detector takes it
// for a voice that no word comes into. The words said after it are timed
// where they were said, never later than what has been heard.
TEST(VoiceOnTheReading, TimesTheWordsAfterANoisyLeadIn) {
    if (!test::readingInstalled()) GTEST_SKIP() << "pocketsphinx-testdata is not installed";
    test::ReadingPlan plan;
    plan.passages = {0, 1};
    const test::Reading reading = test::inNoise(test::readAloud(plan), 10);
    const auto listener = listenerOnTheModel();
    listener->useScript(spokenWordsOf(reading));
    const std::vector<std::int16_t>& samples = reading.recording.samples;
    std::int64_t told = -1;
    std::vector<double> delays;  // from a word's end to its being told
    for (std::size_t at = 0; at < samples.size(); at += 320) {
        const std::size_t end = std::min(samples.size(), at + 320);
        listener->hear(
            {samples.begin() + static_cast<std::ptrdiff_t>(at), samples.begin() + static_cast<std::ptrdiff_t>(end)});
        const voice::Hearing heard = listener->take();
        if (heard.lastWordEndSample <= told) continue;
        told = heard.lastWordEndSample;
        ASSERT_LE(told, static_cast<std::int64_t>(end)) << "a word said to end after " << end / 16000.0 << " s";
        const double endSeconds = static_cast<double>(told) / 16000;
        const auto said =
            std::min_element(reading.words.begin(), reading.words.end(), [&](const auto& a, const auto& b) {
                return std::abs(a.end - endSeconds) < std::abs(b.end - endSeconds);
            });
        delays.push_back(static_cast<double>(end) / 16000 - said->end);
    }
    ASSERT_GT(delays.size(), 20u);
    EXPECT_LE(test::median(delays), 0.3);
}

}  // namespace
