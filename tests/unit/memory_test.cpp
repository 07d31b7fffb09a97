#include <gtest/gtest.h>

#include "machine/memory.h"

namespace {

using machine::Memory;

TEST(Memory, SegmentsOverlapAsOnThePc) {
    Memory memory;
    memory.writeByte(0xB000, 0x8000, 0x42);
    EXPECT_EQ(memory.readByte(0xB800, 0x0000), 0x42);
}

TEST(Memory, AWordAtTheEndOfASegmentWrapsToItsStart) {
    Memory memory;
    memory.writeWord(0xA000, 0xFFFF, 0x1234);
    EXPECT_EQ(memory.readByte(0xA000, 0xFFFF), 0x34);
    EXPECT_EQ(memory.readByte(0xA000, 0x0000), 0x12);
}

TEST(Memory, NothingReachesOutsideTheEmulatedAreas) {
    Memory memory;
    memory.writeByte(0x9000, 0x0000, 0x55);  // conventional memory the program never owns
    EXPECT_EQ(memory.readByte(0x9000, 0x0000), 0xFF);
    memory.writeByte(0xC000, 0x0000, 0x55);  // the video BIOS is read-only
    EXPECT_EQ(memory.readByte(0xC000, 0x0000), 0x00);
    memory.writeByte(0xFFFF, 0xFFFF, 0x55);  // past the first megabyte
    EXPECT_EQ(memory.readByte(0xFFFF, 0xFFFF), 0xFF);
    memory.fillVideo(0xBFFF0, 0x100, 0xAA);  // a fill is clipped to the video memory
    EXPECT_EQ(memory.read(0xBFFFF), 0xAA);
    EXPECT_EQ(memory.read(0xC0000), 0x00);
}

}  // namespace
