/*
 * Plays a square wave through SDL's audio queue. ring opens the device when needed, queues one
 * whole tone and sets the earliest closing time; settle, called later with the same clock, closes
 * the device once that time has passed and the queue is empty. A failed opening is remembered, so
 * later rings return at once.
 */
#include "host/sdl/audio_bell.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace host::sdl {

namespace {

constexpr int toneHz = 800;
constexpr int toneMs = 150;
constexpr std::int16_t amplitude = 6000;
// The device stays open a little past the tone so that its end is heard.
constexpr std::int64_t lingerNs = 400'000'000;

}  // namespace

AudioBell::~AudioBell() { close(); }

bool AudioBell::open() {
    if (device_ != 0) return true;
    if (unavailable_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    frequency_ = obtained.freq;
    // SDL opens a device paused, and queued sound would not play without this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioBell::close() {
    // Keeps each quit of the audio subsystem paired with a successful open.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void AudioBell::ring(std::int64_t nowNs) {
    if (!open()) return;
    // At 44100 Hz this is 6615 samples, or 13230 bytes. SDL reports the queue in bytes, so more
    // than 6615 there means over half a tone.
    const int samples = frequency_ * toneMs / 1000;
    closeAfterNs_ = nowNs + toneMs * 1'000'000LL + lingerNs;
    // A bell rung again while more than half of one still sounds does not pile up.
    if (SDL_GetQueuedAudioSize(device_) > static_cast<Uint32>(samples)) return;
    std::vector<std::int16_t> wave(static_cast<std::size_t>(samples));
    // 44100 / 1600 gives 27 samples, a tone of about 817 Hz. The minimum of 1 prevents a division
    // by zero below.
    const int halfPeriod = std::max(frequency_ / (2 * toneHz), 1);
    for (int i = 0; i < samples; ++i) {
        wave[static_cast<std::size_t>(i)] = ((i / halfPeriod) % 2) ? -amplitude : amplitude;
    }
    SDL_QueueAudio(device_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(std::int16_t)));
}

void AudioBell::settle(std::int64_t nowNs) {
    if (device_ != 0 && nowNs >= closeAfterNs_ && SDL_GetQueuedAudioSize(device_) == 0) close();
}

}  // namespace host::sdl
