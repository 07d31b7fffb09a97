/*
 * Checks the loader of 32col.fnt with files that fontImage makes and the tests write into
 * temporary directories. The data counts up from 1, so a value read at index i must be i + 1, and
 * what lies beyond the last value read must be 0. A case names the expected fault and the number
 * of values read. The program's file slot has to be empty again afterwards, whether the load
 * succeeded or failed. Odd lengths and the fallback to the data directory have tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "display/stroke_font.h"
#include "unit/stroke_font_fixture.h"

namespace {

using display::FontLoad;
using display::StrokeFont;

// A header, then `bytes` data bytes counting up from 1 as little-endian
// values 1, 2, 3, ...; `length` is what the header says.
std::string fontImage(std::uint8_t mark, std::uint16_t length, std::size_t bytes) {
    // The header takes seven bytes and ends with the length, low byte first: 49020 is BF7Ch and is
    // stored as 7C BF. Building the string from a list of characters keeps the zero bytes, at
    // which a C string would end.
    std::string image{static_cast<char>(mark),       0x34, 0x12, 0x00, 0x00, static_cast<char>(length & 0xFF),
                      static_cast<char>(length >> 8)};
    for (std::size_t i = 0; i < bytes; ++i) {
        // Two bytes share one value: bytes 0 and 1 hold 1, and bytes 510 and 511 hold 256, written
        // as 00 01.
        const std::size_t value = i / 2 + 1;
        image += static_cast<char>(i % 2 == 0 ? value & 0xFF : (value >> 8) & 0xFF);
    }
    return image;
}

struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // the start directory's 32col.fnt; nullopt for none
    FontLoad::Fault fault;
    int valuesRead;  // values 1, 2, ... read from the first; the rest are 0
};

class LoadStrokeFont : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadStrokeFont, ReadsWhatTheHeaderSaysUpToOneTable) {
    const LoadCase& c = GetParam();
    stroke_font_test::Bench bench;
    if (c.file) bench.dir.write("32col.fnt", *c.file);
    const FontLoad load = display::LoadStrokeFont(*bench.program);
    EXPECT_EQ(load.fault, c.fault);
    EXPECT_FALSE(bench.program->fileSlot.handle.has_value());
    if (c.fault != FontLoad::Fault::None) {
        EXPECT_FALSE(load.font.has_value());
        // The reported path is the one in the start directory even when the file is missing
        // everywhere.
        EXPECT_EQ(load.path, bench.program->startDirectory + "32col.fnt");
        return;
    }
    ASSERT_TRUE(load.font.has_value());
    for (int i = 0; i < StrokeFont::valueCount; ++i) {
        const int expected = i < c.valuesRead ? i + 1 : 0;
        // An assertion, not an expectation, so that one shifted byte does not report thousands of
        // wrong values.
        ASSERT_EQ(load.font->values[static_cast<std::size_t>(i)], expected) << "value " << i;
    }
}

// A full table is 95 * 43 * 6 = 24510 values, or 49020 bytes. The smallest of the header's length,
// the data present and the table decides how much is read: 300 bytes of data give 150 values, and
// 65535 bytes still give 24510. Too little data is no fault, but a file of six bytes cannot hold
// the header and counts as damaged.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadStrokeFont,
    testing::Values(
        LoadCase{"complete_table", fontImage(0xFD, 49020, 49020), FontLoad::Fault::None, 24510},
        // 500 values: all in plane 0, the startX of run 0, so nothing draws.
        LoadCase{"header_says_1000_bytes", fontImage(0xFD, 1000, 49020), FontLoad::Fault::None, 500},
        LoadCase{"file_shorter_than_its_header_says", fontImage(0xFD, 49020, 300), FontLoad::Fault::None, 150},
        LoadCase{"longer_than_the_table", fontImage(0xFD, 65535, 65535), FontLoad::Fault::None, 24510},
        LoadCase{"no_data", fontImage(0xFD, 0, 100), FontLoad::Fault::None, 0},
        LoadCase{"not_marked", fontImage(0xFE, 49020, 49020), FontLoad::Fault::Damaged, 0},
        LoadCase{"shorter_than_the_header", fontImage(0xFD, 49020, 0).substr(0, 6), FontLoad::Fault::Damaged, 0},
        LoadCase{"empty", std::string(), FontLoad::Fault::Damaged, 0},
        LoadCase{"missing", std::nullopt, FontLoad::Fault::Missing, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadStrokeFontOddLength, ALastOddByteFillsOnlyTheLowHalf) {
    stroke_font_test::Bench bench;
    // The file holds far more than the three bytes announced, so a third value of 0 instead of 3
    // shows that the header's length ended the reading.
    bench.dir.write("32col.fnt", fontImage(0xFD, 3, 49020));
    const FontLoad load = display::LoadStrokeFont(*bench.program);
    ASSERT_TRUE(load.font.has_value());
    EXPECT_EQ(load.font->values[0], 1);
    EXPECT_EQ(load.font->values[1], 2);  // low byte 02h read, high byte 00h never reached
    EXPECT_EQ(load.font->values[2], 0);
}

TEST(LoadStrokeFontOddLength, ReadsAnInstalledCopyWhenTheStartDirectoryHasNone) {
    stroke_font_test::Bench bench;
    // Only the data directory gets the file; the start directory stays empty.
    bench.data.write("32col.fnt", fontImage(0xFD, 49020, 49020));
    const FontLoad load = display::LoadStrokeFont(*bench.program);
    ASSERT_TRUE(load.font.has_value());
    // The last value of the table, which shows that the installed copy was read to its end.
    EXPECT_EQ(load.font->values[24509], 24510);
    EXPECT_FALSE(bench.program->fileSlot.handle.has_value());
}

}  // namespace
