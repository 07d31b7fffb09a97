#pragma once

#include "voice/listener.h"

namespace voice {

class DirectListener : public Listener {
public:
    // A voice with no word in it for this long is taken for noise.
    static constexpr std::int64_t wordlessSamples = 16000;

    explicit DirectListener(std::unique_ptr<Recogniser> recogniser) : recogniser_(std::move(recogniser)) {}
    ScriptFit useScript(std::span<const std::string> words) override;
    void restart() override;
    void settle(std::vector<std::int16_t> samples) override;
    void hear(std::vector<std::int16_t> samples) override;
    Hearing take() override;

private:
    void startUtterance();
    void feed(std::span<const std::int16_t> chunk);

    std::unique_ptr<Recogniser> recogniser_;
    bool ready_ = false;
    bool speechSeen_ = false;       // the current utterance has heard a voice
    std::int64_t speechStart_ = 0;  // when it did, in samples
    std::int64_t streamStart_ = 0;  // the recogniser's sample 0, in this listener's count
    Hearing hearing_;
    Utterance current_;
};

}  // namespace voice
