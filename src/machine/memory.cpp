/*
 * Splits the address space over two stores, a low array and a video window, and picks between them
 * by linear address. Words are built from two byte accesses and so follow the same routing.
 */
#include "machine/memory.h"

#include <algorithm>

namespace machine {

Memory::Memory() : video_(videoEnd - videoBase, 0) {}

std::uint8_t Memory::read(std::uint32_t address) const {
    if (address < lowSize) return low_[address];
    if (address >= videoBase && address < videoEnd) return video_[address - videoBase];
    return 0xFF;
}

void Memory::write(std::uint32_t address, std::uint8_t value) {
    if (address < lowSize) {
        low_[address] = value;
    } else if (address >= videoBase && address < romBase) {
        video_[address - videoBase] = value;
        ++videoGeneration_;
    }
}

std::uint16_t Memory::readWord(std::uint16_t segment, std::uint16_t offset) const {
    const auto high = static_cast<std::uint16_t>(offset + 1);
    return static_cast<std::uint16_t>(readByte(segment, offset) | (readByte(segment, high) << 8));
}

void Memory::writeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    writeByte(segment, offset, static_cast<std::uint8_t>(value & 0xFF));
    writeByte(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
}

void Memory::fillVideo(std::uint32_t address, std::uint32_t count, std::uint8_t value) {
    const std::uint32_t begin = std::max(address, videoBase);
    const std::uint32_t end = std::min(address + count, romBase);
    // A range that clips to nothing returns before the generation moves, so it doesn't look like a
    // picture change.
    if (begin >= end) return;
    std::fill(video_.begin() + (begin - videoBase), video_.begin() + (end - videoBase), value);
    ++videoGeneration_;
}

}  // namespace machine
