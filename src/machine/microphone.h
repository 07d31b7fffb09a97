#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace machine {

// What a microphone hears, as the host connects it: a capture device, or a
// recording that plays on the machine's clock. Samples are 16-bit mono at
// microphoneRate.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Appends what has been heard since the last read, up to the moment nowNs
    // of the machine's clock.
    virtual void read(std::int64_t nowNs, std::vector<std::int16_t>& samples) = 0;
};

inline constexpr int microphoneRate = 16000;
// A source keeps at most this much that has not been read; older sound is
// gone, as it would be from a sound card's buffer.
inline constexpr int microphoneKeptSeconds = 30;

// The PC has no microphone of its own: one is fitted when the host connects
// a source, and it hears nothing before that.
class Microphone {
public:
    void connect(std::unique_ptr<SoundSource> source) { source_ = std::move(source); }
    bool fitted() const { return source_ != nullptr; }
    void read(std::int64_t nowNs, std::vector<std::int16_t>& samples) {
        if (source_) source_->read(nowNs, samples);
    }

private:
    std::unique_ptr<SoundSource> source_;
};

}  // namespace machine
