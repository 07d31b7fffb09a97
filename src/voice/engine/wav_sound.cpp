#include "voice/engine/wav_sound.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/file_kind.h"
#include "voice/engine/wav_format.h"

namespace voice {

namespace {

struct StreamFree {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using StreamHandle = std::unique_ptr<SDL_AudioStream, StreamFree>;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::size_t readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, static_cast<char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::string kindOf(mode_t mode) { return "is " + platform::fileKindName(mode) + ", not a sound file"; }

// How SDL names the samples as they reach it: 24-bit samples are widened
// to 32 bits on their way in, since SDL converts no 24-bit sound.
SDL_AudioFormat sdlFormatOf(const WavFormat& format) {
    switch (format.encoding) {
    case SampleEncoding::UnsignedInteger: return AUDIO_U8;
    case SampleEncoding::Float: return AUDIO_F32LSB;
    case SampleEncoding::SignedInteger: break;
    }
    return format.bitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_S32LSB;
}

// The recording, read from its file and converted to the microphone's
// format a piece at a time as the machine's clock comes to it, so that
// however long it is only a piece is ever in memory. Pieces are fed from
// the start in the same sizes whenever the sound is heard straight on, so
// it is converted alike in every run.
class WavSound : public machine::SoundSource {
public:
    WavSound(int fd, const WavFormat& format, StreamHandle stream)
        : file_(fd), format_(format), sdlFormat_(sdlFormatOf(format)),
          sdlFrameBytes_(static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(sdlFormat_) / 8 * format.channels)),
          inputEnd_(format.frames * sdlFrameBytes_), stream_(std::move(stream)),
          expected_(static_cast<std::int64_t>(format.frames * machine::microphoneRate /
                                              static_cast<std::uint64_t>(format.rate))) {}

    void read(std::int64_t nowNs, std::vector<std::int16_t>& samples) override {
        const std::int64_t due = nowNs < 0 ? 0 : nowNs * machine::microphoneRate / 1'000'000'000;
        if (due <= next_) return;
        // Sound that nobody read in time is gone.
        const std::int64_t kept = std::int64_t{machine::microphoneRate} * machine::microphoneKeptSeconds;
        if (due - next_ > kept) skipTo(due - kept);
        const std::int64_t recordedEnd = std::min(due, expected_);
        if (next_ < recordedEnd) take(recordedEnd - next_, &samples);
        // After its end the recording is a silent microphone.
        const std::int64_t silentFrom = std::max(next_, expected_);
        if (due > silentFrom) samples.insert(samples.end(), static_cast<std::size_t>(due - silentFrom), 0);
        next_ = due;
    }

private:
    static constexpr std::uint64_t pieceBytes = 1 << 20;
    // A skip longer than this starts converting afresh where it lands
    // instead of converting what nobody hears.
    static constexpr std::int64_t restartGap = std::int64_t{machine::microphoneRate} * 10;

    void skipTo(std::int64_t target) {
        if (target < expected_) {
            if (target - next_ > restartGap) restartAt(target);
            if (next_ < target) take(target - next_, nullptr);
        }
        next_ = target;
    }

    // Converting starts again at the frame heard at sample `target`.
    void restartAt(std::int64_t target) {
        const auto rate = static_cast<std::uint64_t>(format_.rate);
        const std::uint64_t frame = static_cast<std::uint64_t>(target) * rate / machine::microphoneRate;
        SDL_AudioStreamClear(stream_.get());
        inputAt_ = frame * sdlFrameBytes_;
        tailPut_ = false;
        failed_ = false;
        next_ = static_cast<std::int64_t>(frame * machine::microphoneRate / rate);
    }

    // The next count samples of the recording, appended to out (or dropped
    // when out is null); silence where the conversion gives out.
    void take(std::int64_t count, std::vector<std::int16_t>* out) {
        constexpr std::int64_t chunk = 1 << 16;
        std::vector<std::int16_t> dropped;
        std::vector<std::int16_t>& into = out ? *out : dropped;
        while (count > 0) {
            const std::int64_t available = failed_ ? 0 : SDL_AudioStreamAvailable(stream_.get()) / 2;
            if (available == 0 && feed()) continue;
            if (!out) dropped.clear();
            const std::size_t at = into.size();
            if (available == 0) {
                into.resize(at + static_cast<std::size_t>(count), 0);
                return;
            }
            const std::int64_t n = std::min({available, count, chunk});
            into.resize(at + static_cast<std::size_t>(n));
            const int got = SDL_AudioStreamGet(stream_.get(), into.data() + at, static_cast<int>(n * 2));
            if (got <= 0) failed_ = true;
            const std::int64_t taken = got > 0 ? got / 2 : 0;
            into.resize(at + static_cast<std::size_t>(taken));
            count -= taken;
        }
    }

    // Puts the next piece into the stream, or after the last one the tail
    // that brings out what the resampler keeps back; false once there is
    // nothing more to put.
    bool feed() {
        if (failed_ || tailPut_) return false;
        if (inputAt_ < inputEnd_) {
            const std::size_t bytes = static_cast<std::size_t>(std::min(pieceBytes, inputEnd_ - inputAt_));
            const std::size_t got = readPiece(bytes);
            if (got < bytes) inputEnd_ = inputAt_ + got;  // the file has become shorter
            inputAt_ += got;
            if (got > 0) {
                if (SDL_AudioStreamPut(stream_.get(), piece_.data(), static_cast<int>(got)) != 0) failed_ = true;
                return !failed_;
            }
        }
        // SDL's resampler keeps back the last few milliseconds even when
        // flushed: a little silence after the recording brings them out, and
        // what is heard is cut to the recording's own length.
        tailPut_ = true;
        const std::vector<Uint8> silence(sdlFrameBytes_ * static_cast<std::size_t>(format_.rate / 10 + 1),
                                         sdlFormat_ == AUDIO_U8 ? 0x80 : 0);
        failed_ = SDL_AudioStreamPut(stream_.get(), silence.data(), static_cast<int>(silence.size())) != 0 ||
                  SDL_AudioStreamFlush(stream_.get()) != 0;
        return !failed_;
    }

    // The SDL bytes [inputAt_, inputAt_ + bytes) into piece_; gives how many came.
    std::size_t readPiece(std::size_t bytes) {
        piece_.resize(pieceBytes);
        if (format_.bitsPerSample != 24)
            return readAt(file_.get(), format_.dataOffset + inputAt_, piece_.data(), bytes);
        // Three bytes a sample in the file, four for SDL: the value in the top three.
        const std::uint64_t firstSample = inputAt_ / 4;
        const std::size_t samples = bytes / 4;
        packed_.resize(pieceBytes / 4 * 3);
        const std::size_t got =
            readAt(file_.get(), format_.dataOffset + firstSample * 3, packed_.data(), samples * 3) / 3;
        for (std::size_t i = 0; i < got; ++i) {
            piece_[i * 4] = 0;
            std::memcpy(&piece_[i * 4 + 1], &packed_[i * 3], 3);
        }
        return got * 4;
    }

    FileDescriptor file_;
    WavFormat format_;
    SDL_AudioFormat sdlFormat_;
    std::uint64_t sdlFrameBytes_;
    std::uint64_t inputEnd_;     // SDL bytes of the whole recording
    std::uint64_t inputAt_ = 0;  // SDL bytes put into the stream
    StreamHandle stream_;
    std::int64_t expected_;  // the recording's length at the microphone's rate
    std::int64_t next_ = 0;  // the first sample not yet heard
    bool tailPut_ = false;
    bool failed_ = false;
    std::vector<Uint8> piece_;
    std::vector<Uint8> packed_;
};

}  // namespace

std::unique_ptr<machine::SoundSource> openWavSound(const std::filesystem::path& path, std::string& fault) {
    const std::string named = "the sound file '" + path.string() + "' ";
    // Looked at before it is opened: opening a FIFO or a device could
    // wait, or do something of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        fault = named + (errno == ENOENT || errno == ENOTDIR
                             ? "cannot be found"
                             : "cannot be read (" + std::string(std::strerror(errno)) + ")");
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        fault = named + kindOf(info.st_mode);
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fault = named + "cannot be opened (" + std::strerror(errno) + ")";
        return nullptr;
    }
    FileDescriptor owned(fd);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        fault = named + kindOf(info.st_mode);
        return nullptr;
    }
    const auto read = readWavFormat(static_cast<std::uint64_t>(info.st_size),
                                    [fd](std::uint64_t offset, void* buffer, std::size_t size) {
                                        return readAt(fd, offset, buffer, size);
                                    });
    if (const auto* why = std::get_if<std::string>(&read)) {
        fault = named + *why;
        return nullptr;
    }
    const WavFormat& format = std::get<WavFormat>(read);
    StreamHandle stream(SDL_NewAudioStream(sdlFormatOf(format), static_cast<Uint8>(format.channels), format.rate,
                                           AUDIO_S16SYS, 1, machine::microphoneRate));
    if (!stream) {
        fault = "the sound in '" + path.string() + "' cannot be converted (" + SDL_GetError() + ")";
        return nullptr;
    }
    return std::make_unique<WavSound>(owned.release(), format, std::move(stream));
}

}  // namespace voice
