/*
 * Loads a WAV file whole, converts it once to 16-bit mono at the microphone's rate, and gives it
 * out by the machine's clock. openWavSound does the converting and reports what fails; after that
 * WavSound has the samples in memory and read just copies them. The position next_ moves forward
 * alone, so no sample is given out twice.
 */
#include "voice/engine/wav_sound.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace voice {

namespace {

struct WavFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
struct StreamFree {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

class WavSound : public machine::SoundSource {
public:
    explicit WavSound(std::vector<std::int16_t> samples) : samples_(std::move(samples)) {}

    void read(std::int64_t nowNs, std::vector<std::int16_t>& samples) override {
        // At 16000 samples a second, 10 ms of clock makes 160 samples due. A time before zero
        // counts as zero.
        const std::int64_t due = nowNs < 0 ? 0 : nowNs * machine::microphoneRate / 1'000'000'000;
        // A clock that has not reached a further sample, or has gone back, adds nothing and leaves
        // next_ where it was.
        if (due <= next_) return;
        // Sound that nobody read in time is gone.
        const std::int64_t kept = std::int64_t{machine::microphoneRate} * machine::microphoneKeptSeconds;
        if (due - next_ > kept) next_ = due - kept;
        const std::int64_t size = static_cast<std::int64_t>(samples_.size());
        const std::int64_t recordedEnd = std::min(due, size);
        // With 100 samples recorded, next_ at 80 and due at 130, this adds the last 20 and the
        // silence below adds 30 zeros. Once next_ is past the recording the test keeps the
        // iterators within the vector.
        if (next_ < recordedEnd) samples.insert(samples.end(), samples_.begin() + next_, samples_.begin() + recordedEnd);
        // After its end the recording is a silent microphone.
        const std::int64_t silentFrom = std::max(next_, size);
        if (due > silentFrom) samples.insert(samples.end(), static_cast<std::size_t>(due - silentFrom), 0);
        next_ = due;
    }

private:
    std::vector<std::int16_t> samples_;
    std::int64_t next_ = 0;  // the first sample not yet heard
};

}  // namespace

std::unique_ptr<machine::SoundSource> openWavSound(const std::filesystem::path& path, std::string& fault) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        fault = "the sound file '" + path.string() + "' cannot be found";
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &raw, &length)) {
        fault = "the sound file '" + path.string() + "' is not a WAV file that can be read (" + SDL_GetError() + ")";
        return nullptr;
    }
    const std::unique_ptr<Uint8, WavFree> wav(raw);
    const std::unique_ptr<SDL_AudioStream, StreamFree> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, machine::microphoneRate));
    // SDL's resampler keeps back the last few milliseconds even when
    // flushed: a little silence after the recording brings them out, and
    // the result is cut to the recording's own length.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const std::int64_t frames = frameBytes > 0 ? length / static_cast<Uint32>(frameBytes) : 0;
    // The recording's length at the new rate: 88200 frames at 44100 a second are two seconds, so
    // 32000 samples at 16000.
    const auto expected = static_cast<std::size_t>(frames * machine::microphoneRate / std::max(spec.freq, 1));
    // About a tenth of a second in the file's own format; the one added keeps it from being empty
    // at very low rates. Unsigned 8-bit sound has its middle at 0x80, so zeros there would be a
    // loud step.
    const std::vector<Uint8> silence(static_cast<std::size_t>(std::max(frameBytes, 1)) * static_cast<std::size_t>(spec.freq / 10 + 1),
                                     spec.format == AUDIO_U8 ? 0x80 : 0);
    bool converted = stream != nullptr;
    // In pieces, since the stream counts bytes in an int.
    constexpr Uint32 piece = 1 << 20;
    for (Uint32 at = 0; converted && at < length; at += piece) {
        converted = SDL_AudioStreamPut(stream.get(), wav.get() + at, static_cast<int>(std::min(piece, length - at))) == 0;
    }
    if (converted) converted = SDL_AudioStreamPut(stream.get(), silence.data(), static_cast<int>(silence.size())) == 0;
    // The flush must come before the count of available bytes, which would otherwise miss what the
    // stream still holds.
    if (!converted || SDL_AudioStreamFlush(stream.get()) != 0) {
        fault = "the sound in '" + path.string() + "' cannot be converted (" + SDL_GetError() + ")";
        return nullptr;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                                      sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), samples.data(), static_cast<int>(samples.size() * sizeof(std::int16_t)));
    if (got < 0) {
        fault = "the sound in '" + path.string() + "' cannot be converted (" + SDL_GetError() + ")";
        return nullptr;
    }
    // Cuts off the added silence; a result shorter than expected is kept as it is.
    samples.resize(std::min(static_cast<std::size_t>(got) / sizeof(std::int16_t), expected));
    return std::make_unique<WavSound>(std::move(samples));
}

}  // namespace voice
