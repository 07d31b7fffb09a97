/*
 * Walks a RIFF file's chunks through the caller's ReadAt until it holds the first format chunk and
 * the first data chunk, in either order. The encoding, channels, rate and length are then checked
 * in turn, and a WavFormat is filled in. The helpers give either a value or the rest of a
 * sentence, which readWavFormat passes up unchanged. No sample is read here, only headers into
 * small fixed buffers.
 */
#include "voice/engine/wav_format.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

namespace voice {

namespace {

constexpr std::uint16_t formatPcm = 0x0001;
constexpr std::uint16_t formatFloat = 0x0003;
constexpr std::uint16_t formatExtensible = 0xFFFE;
// The bytes of a WAVE_FORMAT_EXTENSIBLE sub-format after its leading tag.
constexpr std::array<unsigned char, 14> extensibleGuidTail{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Put together byte by byte, so the host's byte order does not matter: 44 AC gives 0xAC44, which
// is 44100.
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would run into
// the sign bit.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A short read counts as a failure, so callers never parse a half-filled buffer.
bool readWhole(const ReadAt& readAt, std::uint64_t offset, void* buffer, std::size_t size) {
    return readAt(offset, buffer, size) == size;
}

std::string notWav(const std::string& why) { return "is not a WAV file that can be read (" + why + ")"; }

// Rounds down to the minute: 11159 seconds are 185 minutes, given as "3 h 5 min".
std::string hoursAndMinutes(std::uint64_t seconds) {
    const std::uint64_t minutes = seconds / 60;
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

struct FormatChunk {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

// The fmt chunk's fields, with an extensible format's real tag.
std::variant<FormatChunk, std::string> readFormatChunk(const ReadAt& readAt, std::uint64_t offset, std::uint32_t size) {
    // The last field read below, the bits per sample, ends at byte 16.
    if (size < 16) return notWav("its format chunk is too short");
    std::array<unsigned char, 40> bytes{};
    const std::size_t wanted = std::min<std::size_t>(size, bytes.size());
    if (!readWhole(readAt, offset, bytes.data(), wanted)) return notWav("its format chunk is cut short");
    FormatChunk chunk{le16(&bytes[0]), le16(&bytes[2]), le32(&bytes[4]), le16(&bytes[14])};
    if (chunk.tag == formatExtensible) {
        if (wanted < 40) return notWav("its extensible format chunk is too short");
        // The sub-format is a 16-byte GUID at byte 24: two bytes of tag, then a tail that must
        // match for the tag to mean an ordinary format.
        const std::uint16_t subFormat = le16(&bytes[24]);
        if (std::memcmp(&bytes[26], extensibleGuidTail.data(), extensibleGuidTail.size()) != 0) {
            return std::string("is in a WAV format that cannot be heard; only PCM WAV files can");
        }
        chunk.tag = subFormat;
    }
    return chunk;
}

// The sample encoding of a format that can be heard, or why it cannot.
std::variant<SampleEncoding, std::string> encodingOf(const FormatChunk& chunk) {
    // An extensible chunk already carries its sub-format's tag here, so both kinds pass the same
    // test.
    if (chunk.tag != formatPcm && chunk.tag != formatFloat) {
        char tag[8];
        std::snprintf(tag, sizeof tag, "0x%04X", chunk.tag);
        return "is a compressed WAV (format " + std::string(tag) + "); only PCM WAV files can be heard";
    }
    if (chunk.tag == formatFloat) {
        if (chunk.bits != 32)
            return "has " + std::to_string(chunk.bits) + "-bit floating-point samples; only 32-bit ones can be heard";
        return SampleEncoding::Float;
    }
    switch (chunk.bits) {
    // WAV stores 8-bit samples unsigned and wider integers signed.
    case 8: return SampleEncoding::UnsignedInteger;
    case 16:
    case 24:
    case 32: return SampleEncoding::SignedInteger;
    default: return "has " + std::to_string(chunk.bits) + "-bit samples; 8, 16, 24 and 32-bit ones can be heard";
    }
}

}  // namespace

std::variant<WavFormat, std::string> readWavFormat(std::uint64_t fileSize, const ReadAt& readAt) {
    std::array<unsigned char, 12> riff{};
    if (fileSize < riff.size() || !readWhole(readAt, 0, riff.data(), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(&riff[8], "WAVE", 4) != 0) {
        return notWav("it does not begin as one");
    }
    // The chunks, each an id, a size and the size's bytes padded to even.
    // A size is believed only as far as the file reaches.
    std::optional<FormatChunk> format;
    std::optional<std::uint64_t> dataOffset;
    std::uint64_t dataBytes = 0;
    std::uint64_t at = riff.size();
    // Fewer than 8 bytes left cannot hold a chunk header, so they end the walk. Positions are
    // 64-bit, so adding a 32-bit size does not wrap them.
    for (int chunks = 0; at + 8 <= fileSize && !(format && dataOffset); ++chunks) {
        // Bounds the reads spent on a file made of countless tiny chunks.
        if (chunks == wavMostChunks) return notWav("too many chunks before its sound");
        std::array<unsigned char, 8> header{};
        if (!readWhole(readAt, at, header.data(), header.size())) return notWav("it cannot be read");
        const std::uint32_t size = le32(&header[4]);
        const std::uint64_t body = at + 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0 && !format) {
            if (body + size > fileSize) return notWav("its format chunk is cut short");
            auto read = readFormatChunk(readAt, body, size);
            if (const auto* why = std::get_if<std::string>(&read)) return *why;
            format = std::get<FormatChunk>(read);
        } else if (std::memcmp(header.data(), "data", 4) == 0 && !dataOffset) {
            dataOffset = body;
            // With the body at byte 44 of a 1044-byte file, a stated size of 5000 becomes 1000.
            // The loop's condition keeps body within the file, so the subtraction cannot wrap.
            dataBytes = std::min<std::uint64_t>(size, fileSize - body);
        }
        // A chunk of 5 bytes is followed by one of padding, so the next header is 6 bytes after
        // the body's start.
        at = body + size + (size & 1);
    }
    if (!format) return notWav("it has no format chunk");
    if (!dataOffset) return notWav("it has no sound data");

    const auto encoding = encodingOf(*format);
    if (const auto* why = std::get_if<std::string>(&encoding)) return *why;
    if (format->channels < 1 || format->channels > wavMaxChannels) {
        return "has " + std::to_string(format->channels) + " channels; a WAV of 1 to " +
               std::to_string(wavMaxChannels) + " channels can be heard";
    }
    if (format->rate < static_cast<std::uint32_t>(wavMinRate) ||
        format->rate > static_cast<std::uint32_t>(wavMaxRate)) {
        return "is recorded at " + std::to_string(format->rate) + " Hz; a WAV of " + std::to_string(wavMinRate) +
               " to " + std::to_string(wavMaxRate) + " Hz can be heard";
    }
    WavFormat wav;
    wav.channels = format->channels;
    wav.rate = static_cast<int>(format->rate);
    wav.bitsPerSample = format->bits;
    wav.encoding = std::get<SampleEncoding>(encoding);
    wav.dataOffset = *dataOffset;
    // The checks above rule out a frame of zero bytes. A partial last frame is dropped: 1001 bytes
    // of 4-byte frames give 250.
    wav.frames = dataBytes / static_cast<std::uint64_t>(wav.frameBytes());
    const std::uint64_t seconds = wav.frames / static_cast<std::uint64_t>(wav.rate);
    // Exactly three hours pass and one frame more does not: at 8000 Hz, 86400000 frames are
    // accepted and 86400001 refused.
    if (seconds > static_cast<std::uint64_t>(wavLongestSeconds) ||
        (seconds == static_cast<std::uint64_t>(wavLongestSeconds) &&
         wav.frames % static_cast<std::uint64_t>(wav.rate) != 0)) {
        return "is " + hoursAndMinutes(seconds) + " long; a recording of at most " +
               std::to_string(wavLongestSeconds / 3600) + " hours can be heard";
    }
    return wav;
}

}  // namespace voice
