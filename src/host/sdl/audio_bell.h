#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>

namespace host::sdl {

// The PC speaker's beep: a short square wave on the default audio device.
// The device is open only while a beep sounds, so a quiet program costs no
// audio processing. Without an audio device the bell is silent; that is
// never an error.
class AudioBell {
public:
    AudioBell() = default;
    ~AudioBell();
    AudioBell(const AudioBell&) = delete;
    AudioBell& operator=(const AudioBell&) = delete;

    void ring(std::int64_t nowNs);
    // Closes the device once the last beep has played.
    void settle(std::int64_t nowNs);
    // Whether the device is open, for settle() to close after settleDueNs().
    bool sounding() const { return device_ != 0; }
    std::int64_t settleDueNs() const { return closeAfterNs_; }

private:
    bool open();
    void close();

    SDL_AudioDeviceID device_ = 0;
    int frequency_ = 0;
    std::int64_t closeAfterNs_ = 0;
    bool unavailable_ = false;
};

}  // namespace host::sdl
