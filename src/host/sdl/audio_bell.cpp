#include "host/sdl/audio_bell.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace host::sdl {

namespace {

constexpr int toneHz = 800;
constexpr int toneMs = 150;
constexpr std::int16_t amplitude = 6000;

}  // namespace

AudioBell::AudioBell() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    frequency_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioBell::~AudioBell() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioBell::ring() {
    if (device_ == 0) return;
    const int samples = frequency_ * toneMs / 1000;
    // A bell rung again while more than half of one still sounds does not pile up.
    if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(samples)) return;
    std::vector<std::int16_t> wave(static_cast<std::size_t>(samples));
    const int halfPeriod = frequency_ / (2 * toneHz);
    for (int i = 0; i < samples; ++i) {
        wave[static_cast<std::size_t>(i)] = ((i / halfPeriod) % 2) ? -amplitude : amplitude;
    }
    SDL_QueueAudio(device_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(std::int16_t)));
}

}  // namespace host::sdl
