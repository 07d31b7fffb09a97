// Where each graphics mode keeps its pixel rows, as the adapters' manuals
// give them: the one row-address function every drawer and viewer uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "machine/framebuffer.h"
#include "machine/video_modes.h"

namespace {

struct RowCase {
    const char* name;
    machine::FramebufferLayout layout;
    int row;
    std::uint32_t address;
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class RowAddress : public testing::TestWithParam<RowCase> {};

TEST_P(RowAddress, IsWhereTheAdapterKeepsTheRow) {
    const RowCase& c = GetParam();
    EXPECT_EQ(machine::rowAddress(c.layout, c.row), c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, RowAddress,
    testing::Values(RowCase{"vga_first_row", machine::vgaFramebuffer, 0, 0xA0000},
                    RowCase{"vga_last_row", machine::vgaFramebuffer, 479, 0xA95B0},
                    RowCase{"ega_last_row", machine::egaFramebuffer, 349, 0xA6D10},
                    RowCase{"cga_even_row_in_the_first_bank", machine::cgaFramebuffer, 2, 0xB8050},
                    RowCase{"cga_odd_row_in_the_second_bank", machine::cgaFramebuffer, 1, 0xBA000},
                    RowCase{"cga_last_row", machine::cgaFramebuffer, 199, 0xBBEF0},
                    RowCase{"hercules_second_row_in_the_second_bank", machine::herculesFramebuffer, 1, 0xB2000},
                    RowCase{"hercules_fifth_row_back_in_the_first_bank", machine::herculesFramebuffer, 4, 0xB005A},
                    RowCase{"hercules_last_row", machine::herculesFramebuffer, 347, 0xB7E3C}),
    [](const auto& info) { return std::string(info.param.name); });

// The card's 16-bit offsets count on through the banks: the row before row
// 0 is the last row of the last bank, the row after the last the second of
// the first bank.
TEST(RowOffset, RowsBeyondTheHerculesPictureWrapThroughTheBanks) {
    EXPECT_EQ(machine::rowOffset(machine::herculesFramebuffer, -1), 0x6000 - 90);
    EXPECT_EQ(machine::rowOffset(machine::herculesFramebuffer, 348), 87 * 90);
}

TEST(FramebufferLayout, TextModesHaveNoPicture) {
    for (const std::uint8_t mode : {machine::videoMode::colourText, machine::videoMode::monochromeText}) {
        EXPECT_FALSE(machine::framebufferLayout(mode, false)) << int(mode);
    }
    EXPECT_EQ(machine::framebufferLayout(machine::videoMode::monochromeText, true)->segment, 0xB000);
}

}  // namespace
