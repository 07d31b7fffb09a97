#pragma once

#include <SDL2/SDL_audio.h>

namespace host::sdl {

// The PC speaker's beep: a short square wave on the default audio device.
// Without an audio device the bell is silent; that is never an error.
class AudioBell {
public:
    AudioBell();
    ~AudioBell();
    AudioBell(const AudioBell&) = delete;
    AudioBell& operator=(const AudioBell&) = delete;

    void ring();
    bool audible() const { return device_ != 0; }

private:
    SDL_AudioDeviceID device_ = 0;
    int frequency_ = 0;
};

}  // namespace host::sdl
