#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

// The format of a WAV file, read from its chunks before anything of its size
// is allocated: every number the file states is checked against what a
// recording can be and against the file's own size.
namespace voice {

enum class SampleEncoding : std::uint8_t { UnsignedInteger, SignedInteger, Float };

struct WavFormat {
    int channels = 0;
    int rate = 0;           // frames a second
    int bitsPerSample = 0;  // 8, 16, 24 or 32, as stored
    SampleEncoding encoding = SampleEncoding::SignedInteger;
    std::uint64_t dataOffset = 0;  // where the first frame starts in the file
    std::uint64_t frames = 0;      // whole frames the file holds

    int frameBytes() const { return channels * (bitsPerSample / 8); }
};

inline constexpr int wavMaxChannels = 8;
inline constexpr int wavMinRate = 8000;
inline constexpr int wavMaxRate = 192000;
// A recording longer than this is refused: no talk is rehearsed for longer.
inline constexpr std::int64_t wavLongestSeconds = 3 * 60 * 60;
// Chunks looked at before the format and the data must have turned up.
inline constexpr int wavMostChunks = 1024;

// Reads up to size bytes of the file at offset into buffer; gives how many
// it read (fewer at the file's end or on an error).
using ReadAt = std::function<std::size_t(std::uint64_t offset, void* buffer, std::size_t size)>;

// The format of the file of fileSize bytes, or the rest of a sentence
// saying why it cannot be heard ("is not a WAV file ...", "has 255
// channels; ..."), to follow the file's name.
std::variant<WavFormat, std::string> readWavFormat(std::uint64_t fileSize, const ReadAt& readAt);

}  // namespace voice
