#include "voice/engine/capture_sound.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <vector>

namespace voice {

namespace {

// While the audio system looks for devices, the sound libraries beneath SDL
// (ALSA above all) write their complaints straight to standard error; the
// program says in one line of its own what went wrong instead.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// The capture device as SDL opens it, in whatever format it has; its
// callback (on SDL's audio thread) puts the sound into a converting stream,
// and the machine's thread takes it out when the program listens.
class CaptureSound : public machine::SoundSource {
public:
    ~CaptureSound() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (stream_) SDL_FreeAudioStream(stream_);
        if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string& fault) {
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            fault = std::string("no capture device can be opened (") + SDL_GetError() + ")";
            return false;
        }
        audioStarted_ = true;
        SDL_AudioSpec wanted{};
        wanted.freq = machine::microphoneRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        wanted.callback = [](void* self, Uint8* data, int length) {
            static_cast<CaptureSound*>(self)->captured(data, length);
        };
        wanted.userdata = this;
        SDL_AudioSpec got{};
        device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (device_ == 0) {
            fault = std::string("no capture device can be opened (") + SDL_GetError() + ")";
            return false;
        }
        stream_ = SDL_NewAudioStream(got.format, got.channels, got.freq, AUDIO_S16SYS, 1, machine::microphoneRate);
        if (!stream_) {
            fault = std::string("the capture device's sound cannot be converted (") + SDL_GetError() + ")";
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void read(std::int64_t, std::vector<std::int16_t>& samples) override {
        const std::lock_guard lock(mutex_);
        const int available = SDL_AudioStreamAvailable(stream_);
        if (available <= 0) return;
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(available) / sizeof(std::int16_t));
        const int got = SDL_AudioStreamGet(stream_, samples.data() + at,
                                           static_cast<int>((samples.size() - at) * sizeof(std::int16_t)));
        samples.resize(at + static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
    }

private:
    void captured(const Uint8* data, int length) {
        const std::lock_guard lock(mutex_);
        SDL_AudioStreamPut(stream_, data, length);
        // Sound that nobody read in time is gone.
        const int kept =
            machine::microphoneRate * machine::microphoneKeptSeconds * static_cast<int>(sizeof(std::int16_t));
        const int surplus = SDL_AudioStreamAvailable(stream_) - kept;
        if (surplus > 0) {
            std::vector<Uint8> dropped(static_cast<std::size_t>(surplus));
            SDL_AudioStreamGet(stream_, dropped.data(), surplus);
        }
    }

    std::mutex mutex_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioStream* stream_ = nullptr;
    bool audioStarted_ = false;
};

}  // namespace

std::unique_ptr<machine::SoundSource> openCaptureSound(std::string& fault) {
    auto sound = std::make_unique<CaptureSound>();
    if (!sound->open(fault)) return nullptr;
    return sound;
}

}  // namespace voice
