/*
 * Declares a Listener that takes sole ownership of a Recogniser by move and keeps, between calls,
 * the utterance in progress in a member of its own beside the gathered Hearing.
 */
#pragma once

#include "voice/listener.h"

namespace voice {

class DirectListener : public Listener {
public:
    explicit DirectListener(std::unique_ptr<Recogniser> recogniser) : recogniser_(std::move(recogniser)) {}
    ScriptFit useScript(std::span<const std::string> words) override;
    void restart() override;
    void hear(std::vector<std::int16_t> samples) override;
    Hearing take() override;

private:
    void startStream();
    void feed(std::span<const std::int16_t> chunk);

    std::unique_ptr<Recogniser> recogniser_;
    bool ready_ = false;
    bool speechSeen_ = false;  // the current utterance has heard a voice
    std::int64_t streamStart_ = 0;
    std::int64_t utteranceStart_ = 0;
    Hearing hearing_;
    Utterance current_;
};

}  // namespace voice
