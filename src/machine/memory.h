#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace machine {

// The parts of the real-mode address space the program can reach: the
// interrupt vectors and BIOS data area at the bottom, and the video window
// from A000:0000 to C7FF:000F (the video BIOS ROM at its top). A segment and
// a 16-bit offset make a linear address exactly as on the 8086, so segments
// overlap (B000:8000 is B800:0000) and an offset wraps within its segment.
// Addresses outside these areas read as an open bus (FFh) and ignore writes:
// nothing can reach outside the emulated memory.
class Memory {
public:
    static constexpr std::uint32_t lowSize = 0x600;  // vectors, BIOS and DOS data
    static constexpr std::uint32_t videoBase = 0xA0000;
    static constexpr std::uint32_t videoEnd = 0xC8000;  // one past C7FF:000F
    static constexpr std::uint32_t romBase = 0xC0000;   // video BIOS, read-only

    Memory();

    static constexpr std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
        return (static_cast<std::uint32_t>(segment) << 4) + offset;
    }

    std::uint8_t read(std::uint32_t address) const;
    void write(std::uint32_t address, std::uint8_t value);

    std::uint8_t readByte(std::uint16_t segment, std::uint16_t offset) const { return read(linear(segment, offset)); }
    void writeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
        write(linear(segment, offset), value);
    }
    // Little-endian words; the high byte's offset wraps within the segment.
    std::uint16_t readWord(std::uint16_t segment, std::uint16_t offset) const;
    void writeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);

    // Fills linear [address, address + count) with value, clipped to the video window.
    void fillVideo(std::uint32_t address, std::uint32_t count, std::uint8_t value);

    // Bumped by every write into the video window, so that a host can tell
    // whether the picture changed since it last looked.
    std::uint64_t videoGeneration() const { return videoGeneration_; }
    void touchVideo() { ++videoGeneration_; }

    // Direct view of the video window for hosts and fast paths (index 0 is A0000).
    const std::uint8_t* videoBytes() const { return video_.data(); }
    std::uint8_t* videoBytesForWrite() {
        ++videoGeneration_;
        return video_.data();
    }

private:
    std::array<std::uint8_t, lowSize> low_{};
    std::vector<std::uint8_t> video_;
    std::uint64_t videoGeneration_ = 0;
};

}  // namespace machine
