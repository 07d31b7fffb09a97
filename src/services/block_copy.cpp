#include <cstring>

#include "machine/machine.h"
#include "services/graphics.h"

namespace services {

void BlockCopy(machine::Machine& machine, std::uint16_t srcSegment, std::uint16_t srcOffset, std::uint16_t dstSegment,
               std::uint16_t dstOffset, std::uint16_t count, bool descending) {
    auto& memory = machine.memory();
    const std::uint32_t source = machine::Memory::linear(srcSegment, srcOffset);
    const std::uint32_t target = machine::Memory::linear(dstSegment, dstOffset);
    const bool inWindow = source >= machine::Memory::videoBase && source + count <= machine::Memory::romBase &&
                          target >= machine::Memory::videoBase && target + count <= machine::Memory::romBase;
    const bool noWrap = srcOffset + count <= 0x10000u && dstOffset + count <= 0x10000u;
    // An ascending copy whose target lies below its source (or apart from
    // it) moves every byte as a block move would.
    if (!descending && inWindow && noWrap && (target <= source || target >= source + count)) {
        std::uint8_t* video = memory.videoBytesForWrite();
        std::memmove(video + (target - machine::Memory::videoBase), video + (source - machine::Memory::videoBase),
                     count);
    } else {
        // Words first, then the odd byte, each step as the string instructions
        // take it, offsets wrapping inside their segments.
        const int step = descending ? -2 : 2;
        std::uint16_t from = srcOffset;
        std::uint16_t to = dstOffset;
        for (unsigned i = 0; i < count / 2u; ++i) {
            memory.writeWord(dstSegment, to, memory.readWord(srcSegment, from));
            from = static_cast<std::uint16_t>(from + step);
            to = static_cast<std::uint16_t>(to + step);
        }
        if (count & 1u) memory.writeByte(dstSegment, to, memory.readByte(srcSegment, from));
    }
    machine.blockTransfer(srcSegment, srcOffset, dstSegment, dstOffset, count);
}

}  // namespace services
