/*
 * Runs the drawing and probing services on a simulated machine and judges them by what they leave
 * behind: bytes in video memory, visible pixels, or time gone by on the virtual clock. That clock
 * starts at 0 with each machine, so its readings are compared as they stand. The Hercules tests
 * share a fixture that switches the card to graphics first; the DrawLine tests set their mode
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "machine/screen_view.h"
#include "services/graphics.h"
#include "support/virtual_frontend.h"

namespace {

using machine::Adapter;

// Counts over all 32 KB, four banks of 0x2000 bytes, and not just the shown rows, so a pixel that
// strays into a hidden byte is counted as well.
int countHerculesPixels(machine::Machine& m) {
    int count = 0;
    for (std::uint32_t offset = 0; offset < 0x8000; ++offset) {
        count += __builtin_popcount(m.memory().read(0xB0000 + offset));
    }
    return count;
}

TEST(BlockCopy, MovesWordsThenTheOddByteAndNothingForZero) {
    test::TestMachine t;
    auto& memory = t.machine.memory();
    for (int i = 0; i < 8; ++i)
        memory.writeByte(0xA000, static_cast<std::uint16_t>(100 + i), static_cast<std::uint8_t>(i + 1));
    // Five bytes are two words and a byte. The source goes on with 6 at offset 105, so a third
    // word would leave a 6 at offset 5.
    services::BlockCopy(t.machine, 0xA000, 100, 0xA000, 0, 5, false);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(memory.readByte(0xA000, static_cast<std::uint16_t>(i)), i + 1);
    EXPECT_EQ(memory.readByte(0xA000, 5), 0);
    services::BlockCopy(t.machine, 0xA000, 100, 0xA000, 200, 0, false);
    EXPECT_EQ(memory.readByte(0xA000, 200), 0);
}

// Source and target share 140 bytes, so the copy has to run from the low end up to read each byte
// before it is overwritten. The values wrap at 256: offset 219 gets the byte from 299, which is
// 43.
TEST(BlockCopy, AnOverlappingCopyDownwardsMovesEveryByte) {
    test::TestMachine t;
    auto& memory = t.machine.memory();
    for (int i = 0; i < 300; ++i) memory.writeByte(0xA000, static_cast<std::uint16_t>(i), static_cast<std::uint8_t>(i));
    services::BlockCopy(t.machine, 0xA000, 80, 0xA000, 0, 220, false);
    for (int i = 0; i < 220; ++i)
        ASSERT_EQ(memory.readByte(0xA000, static_cast<std::uint16_t>(i)), static_cast<std::uint8_t>(i + 80));
}

TEST(BlockCopy, CostsTheBusTimeOfItsBytes) {
    test::TestMachine t;
    services::BlockCopy(t.machine, 0xA000, 160, 0xA000, 0, 38400, false);
    // 38400 bytes read and written at 4 MB/s.
    EXPECT_EQ(t.frontend.now, 19'200'000);
}

TEST(RetraceDelay, CountsTwentyFiveLinesForEachUnitAndOneMore) {
    struct Row {
        std::int16_t units;
        std::int64_t lines;
    };
    // The lines are 25 * (units + 1), except that 0 waits for none. The count acts as an unsigned
    // 16-bit number: -1 is 65535, which makes 65536 times 25 lines, some 52 seconds of virtual
    // time.
    for (const Row row : {Row{0, 0}, Row{1, 50}, Row{5, 150}, Row{-1, 25LL * 65536}}) {
        test::TestMachine t;
        services::RetraceDelay(t.machine, row.units);
        EXPECT_EQ(t.frontend.now, std::llround(row.lines * 1e9 / 31469.0)) << row.units;
    }
}

TEST(RetraceDelay, FollowsTheLineRateOfTheAdapter) {
    test::TestMachine ega(Adapter::Ega);
    services::RetraceDelay(ega.machine, 1);
    EXPECT_EQ(ega.frontend.now, std::llround(50 * 1e9 / 21850.0));
    test::TestMachine cga(Adapter::Cga);
    services::RetraceDelay(cga.machine, 1);
    EXPECT_EQ(cga.frontend.now, std::llround(50 * 1e9 / 15700.0));
}

TEST(Probes, AnswerFromTheFittedAdapter) {
    struct Row {
        Adapter adapter;
        bool vga;
        std::int16_t egaKind;
        std::int16_t egaMemory;
        bool hercules;
    };
    for (const Row row : {Row{Adapter::Vga, true, 1, 256, false}, Row{Adapter::Ega, false, 1, 256, false},
                          Row{Adapter::Cga, false, 0, 64, false}, Row{Adapter::Hercules, false, 0, 64, true},
                          Row{Adapter::Mda, false, 0, 64, false}}) {
        test::TestMachine t(row.adapter);
        // The flag starts as the opposite of the right answer, and the two numbers below at 99,
        // which no row expects, so a probe that leaves them unwritten fails.
        bool flag = !row.vga;
        EXPECT_EQ(services::DetectVga(t.machine, flag), row.vga);
        EXPECT_EQ(flag, row.vga);
        std::int16_t kind = 99;
        std::int16_t memory = 99;
        services::QueryEgaInfo(t.machine, kind, memory);
        EXPECT_EQ(kind, row.egaKind);
        EXPECT_EQ(memory, row.egaMemory);
        EXPECT_EQ(services::DetectHercules(t.machine), row.hercules) << machine::adapterName(row.adapter);
    }
}

TEST(Probes, APlainMonochromeAdapterIsWatchedForOneToTwoTimerTicks) {
    test::TestMachine t(Adapter::Mda);
    EXPECT_FALSE(services::DetectHercules(t.machine));
    EXPECT_GT(t.frontend.now, 54'000'000);
    EXPECT_LT(t.frontend.now, 111'000'000);
}

TEST(Probes, AHerculesCardIsKnownByItsFirstRetrace) {
    test::TestMachine t(Adapter::Hercules);
    EXPECT_TRUE(services::DetectHercules(t.machine));
    EXPECT_LE(t.frontend.now, 21'000'000);  // within one frame at 49.8 Hz
}

class HerculesTest : public testing::Test {
protected:
    HerculesTest() : t(Adapter::Hercules) { services::HgcGraphics(t.machine, true); }
    bool pixel(int x, int y) {
        const auto offset = static_cast<std::uint16_t>(0x2000 * (y % 4) + 90 * (y / 4) + x / 8);
        return (t.machine.memory().readByte(0xB000, offset) & (0x80 >> (x % 8))) != 0;
    }
    test::TestMachine t;
};

TEST_F(HerculesTest, GraphicsIsOnAndTheVisiblePageCleared) {
    EXPECT_TRUE(t.machine.herculesGraphics());
    EXPECT_STREQ(machine::modeName(t.machine), "hgc");
    EXPECT_EQ(countHerculesPixels(t.machine), 0);
}

TEST_F(HerculesTest, LinesEqualPlottingEachPixel) {
    struct Row {
        int x1, y1, x2, y2;
        int pixels;  // set on row y1 from the smaller x, the line's whole length
    };
    // A point, a line drawn right to left, one whose middle goes as two
    // word stores (x 8 to 40), the whole row; lines that are not
    // horizontal (the program draws none) draw nothing.
    for (const Row row : {Row{5, 5, 5, 5, 1}, Row{10, 5, 3, 5, 8}, Row{8, 9, 40, 9, 33}, Row{0, 0, 719, 0, 720},
                          Row{3, 347, 717, 347, 715}, Row{3, 2, 3, 20, 0}, Row{0, 0, 30, 7, 0}}) {
        // Each line starts from an empty page because the count below takes in the whole card
        // memory. The two checks together show that the right pixels are set and no others.
        services::HgcClear(t.machine, 0);
        services::HgcLine(t.machine, static_cast<std::int16_t>(row.x1), static_cast<std::int16_t>(row.y1),
                          static_cast<std::int16_t>(row.x2), static_cast<std::int16_t>(row.y2), 1);
        const int from = std::min(row.x1, row.x2);
        for (int x = from; x < from + row.pixels; ++x) EXPECT_TRUE(pixel(x, row.y1)) << x << "," << row.y1;
        EXPECT_EQ(countHerculesPixels(t.machine), row.pixels)
            << row.x1 << "," << row.y1 << " to " << row.x2 << "," << row.y2;
    }
}

// A bank shows 87 rows of 90 bytes, offsets 0 to 7829, and hides 7830 to 8191. The marks at both
// ends of the hidden part differ from 0xFF, so a clear that ran on would show.
TEST_F(HerculesTest, ClearLeavesTheHiddenBytesOfEveryBank) {
    for (std::uint16_t bank = 0; bank < 4; ++bank) {
        t.machine.memory().writeByte(0xB000, static_cast<std::uint16_t>(0x2000 * bank + 7830), 0x5A);
        t.machine.memory().writeByte(0xB000, static_cast<std::uint16_t>(0x2000 * bank + 8191), 0xA5);
    }
    services::HgcClear(t.machine, 1);
    for (std::uint16_t bank = 0; bank < 4; ++bank) {
        EXPECT_EQ(t.machine.memory().readByte(0xB000, static_cast<std::uint16_t>(0x2000 * bank + 7829)), 0xFF);
        EXPECT_EQ(t.machine.memory().readByte(0xB000, static_cast<std::uint16_t>(0x2000 * bank + 7830)), 0x5A);
        EXPECT_EQ(t.machine.memory().readByte(0xB000, static_cast<std::uint16_t>(0x2000 * bank + 8191)), 0xA5);
    }
}

TEST_F(HerculesTest, PlotBelowTheLastVisibleRowWritesAHiddenByteOfBankZero) {
    services::HgcPlot(t.machine, 17, 348, 1);
    EXPECT_EQ(t.machine.memory().readByte(0xB000, 7830 + 2), 0x40);
}

TEST(DrawLine, ClipsToTheScreenAndFillBoxClears) {
    test::TestMachine t;
    services::SetGraphicsMode(t.machine, services::AdapterKind::Vga);
    services::DrawLine(t.machine, -5, 479, 700, 479, 15);
    services::DrawLine(t.machine, 0, 480, 639, 480, 15);  // below the screen: nothing
    services::DrawLine(t.machine, 0, 100, 10, 110, 15);   // not horizontal: nothing
    EXPECT_FALSE(machine::visiblePixel(t.machine, 0, 100));
    int set = 0;
    for (int x = 0; x < 640; ++x) set += machine::visiblePixel(t.machine, x, 479);
    EXPECT_EQ(set, 640);
    // Offset 38400 is 480 * 80, the first byte after the picture, where the line on row 480 would
    // have begun.
    EXPECT_EQ(t.machine.memory().read(0xA0000 + 38400), 0);
    services::FillBox(t.machine, 0, 470, 639, 479, 0);
    set = 0;
    for (int x = 0; x < 640; ++x) set += machine::visiblePixel(t.machine, x, 479);
    EXPECT_EQ(set, 0);
}

TEST(DrawLine, CgaStoresOddRowsInTheSecondBank) {
    test::TestMachine t(Adapter::Cga);
    services::SetGraphicsMode(t.machine, services::AdapterKind::Cga);
    services::DrawLine(t.machine, 0, 3, 7, 3, 1);
    EXPECT_EQ(t.machine.memory().read(0xB8000 + 0x2000 + 80), 0xFF);
}

}  // namespace
