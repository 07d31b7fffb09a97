// Any file as a WAV: the format reader never fails on it, and what it
// accepts is a recording that can be heard, wholly within the file. The
// input's first byte says how much larger than its bytes the file claims to
// be (a sparse file reads as zeros there).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "voice/engine/wav_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint64_t sparse = static_cast<std::uint64_t>(data[0]) << 26;  // up to 16 GiB of zeros
    const std::uint8_t* bytes = data + 1;
    const std::uint64_t held = size - 1;
    const std::uint64_t fileSize = held + sparse;
    const voice::ReadAt readAt = [&](std::uint64_t offset, void* buffer, std::size_t wanted) -> std::size_t {
        if (offset >= fileSize) return 0;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, fileSize - offset));
        auto* out = static_cast<unsigned char*>(buffer);
        for (std::size_t i = 0; i < n; ++i) out[i] = offset + i < held ? bytes[offset + i] : 0;
        return n;
    };
    const auto read = voice::readWavFormat(fileSize, readAt);
    if (const auto* why = std::get_if<std::string>(&read)) {
        if (why->empty() || why->find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const voice::WavFormat& format = std::get<voice::WavFormat>(read);
    if (format.channels < 1 || format.channels > voice::wavMaxChannels) std::abort();
    if (format.rate < voice::wavMinRate || format.rate > voice::wavMaxRate) std::abort();
    if (format.frameBytes() <= 0) std::abort();
    if (format.dataOffset > fileSize ||
        format.frames > (fileSize - format.dataOffset) / static_cast<std::uint64_t>(format.frameBytes())) {
        std::abort();
    }
    if (format.frames > static_cast<std::uint64_t>(format.rate) * voice::wavLongestSeconds) std::abort();
    return 0;
}
