// What the window draws: cells from the font with the ninth column, blink
// and cursor; the framebuffer of each graphics mode; the 4:3 fit.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "host/common/cp437_font.h"
#include "host/sdl/graphics_frame.h"
#include "host/sdl/text_frame.h"
#include "host/sdl/window_geometry.h"
#include "machine/machine.h"
#include "support/virtual_frontend.h"

namespace {

using namespace host;
using namespace host::sdl;

// One cell's 9 × 16 pixels.
struct CellPixels {
    // Starts at 0, so a pixel that nothing has drawn stays distinguishable from the cursor colour
    // used below.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(cellWidth * cellHeight, 0);
    // Drawing through the view writes into this object's own vector, which is how the tests can
    // read the result back with at().
    PixelView view() { return {pixels, cellWidth}; }
    // Pixels are stored row by row, and neither x nor line is checked against the cell's size.
    std::uint32_t at(int x, int line) const { return pixels[static_cast<std::size_t>(line * cellWidth + x)]; }
};

struct NinthColumnRow {
    const char* name;
    std::uint8_t code;
    // Whether column 8 copies column 7; otherwise it must show the background.
    bool repeats;
};

// 192 and 223 are the two ends of the range whose ninth column repeats. 179 and 176 are drawing
// characters too but lie below it, so being a line or a shade is not enough.
const NinthColumnRow ninthColumnRows[] = {
    {"HorizontalLine196", 196, true},
    {"DoubleLine205", 205, true},
    {"CornerJoinsRight192", 192, true},
    {"FullBlock219", 219, true},
    {"UpperHalf223", 223, true},
    {"VerticalLine179NotRepeated", 179, false},
    {"LightShade176NotRepeated", 176, false},
    {"LetterNotRepeated", 'M', false},
};

class WindowNinthColumn : public testing::TestWithParam<NinthColumnRow> {};

TEST_P(WindowNinthColumn, FollowsTheEighthOnlyForLineDrawingCodes) {
    const NinthColumnRow& row = GetParam();
    CellPixels cell;
    // Attribute 0x1F is foreground 15 on background 1 with the blink bit clear.
    drawCell(cell.view(), 0, 0, {row.code, 0x1F}, true, false);
    const std::uint32_t foreground = textPalette[15];
    const std::uint32_t background = textPalette[1];
    for (int line = 0; line < cellHeight; ++line) {
        // Bit 0 of a font byte is the rightmost of its eight pixels, the one in column 7.
        const bool eighth = (cp437Font[row.code][static_cast<std::size_t>(line)] & 1) != 0;
        EXPECT_EQ(cell.at(7, line), eighth ? foreground : background) << "line " << line;
        // A code that does not repeat must show background here even on lines where its eighth
        // pixel is lit.
        EXPECT_EQ(cell.at(8, line), (row.repeats && eighth) ? foreground : background) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, WindowNinthColumn, testing::ValuesIn(ninthColumnRows),
                         [](const testing::TestParamInfo<NinthColumnRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(WindowFont, HasEveryPictureAndPatternTheScreensUse) {
    // Every code but the blanks draws something.
    for (int code = 1; code < 255; ++code) {
        // Space is blank like codes 0 and 255, which the loop bounds already leave out.
        if (code == 32) continue;
        int set = 0;
        for (const std::uint8_t bits : cp437Font[static_cast<std::size_t>(code)]) set += std::popcount(bits);
        EXPECT_GT(set, 0) << "code " << code;
    }
    // The shades cover a quarter, half and three quarters of the cell exactly.
    const int shadePixels[] = {32, 64, 96};
    for (int i = 0; i < 3; ++i) {
        int set = 0;
        for (const std::uint8_t bits : cp437Font[static_cast<std::size_t>(176 + i)]) set += std::popcount(bits);
        EXPECT_EQ(set, shadePixels[i]) << "code " << 176 + i;
    }
}

TEST(WindowCell, BlinkingCharacterShowsOnlyItsBackgroundInTheOffPhase) {
    CellPixels on;
    CellPixels off;
    // 0x9E is the blink bit plus foreground 14 on background 1. Code 219 fills the cell, ninth
    // column included, so every pixel must be foreground in one phase and background in the other.
    drawCell(on.view(), 0, 0, {219, 0x9E}, true, false);
    drawCell(off.view(), 0, 0, {219, 0x9E}, false, false);
    for (int line = 0; line < cellHeight; ++line) {
        for (int x = 0; x < cellWidth; ++x) {
            EXPECT_EQ(on.at(x, line), textPalette[14]);
            EXPECT_EQ(off.at(x, line), textPalette[1]);
        }
    }
    // Without bit 7 the phase changes nothing.
    CellPixels steady;
    // 0x1E has the same colours as 0x9E without the blink bit, drawn in the off phase.
    drawCell(steady.view(), 0, 0, {219, 0x1E}, false, false);
    EXPECT_EQ(steady.at(4, 8), textPalette[14]);
}

TEST(WindowCell, MonochromeAttributes) {
    CellPixels reverse;
    // A space has no lit pixels, so what is seen in the middle of the cell is the background
    // alone.
    drawCell(reverse.view(), 0, 0, {' ', 0x70}, true, true);
    EXPECT_EQ(reverse.at(4, 8), textPalette[7]);
    CellPixels underline;
    // Drawing a space again means that any lit pixel comes from the underline, which must be on
    // the bottom line and leave the middle dark.
    drawCell(underline.view(), 0, 0, {' ', 0x01}, true, true);
    EXPECT_EQ(underline.at(4, cellHeight - 1), textPalette[7]);
    EXPECT_EQ(underline.at(4, 8), textPalette[0]);
    CellPixels bright;
    drawCell(bright.view(), 0, 0, {219, 0x0F}, true, true);
    EXPECT_EQ(bright.at(4, 8), textPalette[15]);
}

struct CursorRow {
    const char* name;
    machine::Adapter adapter;
    std::uint8_t start;
    std::uint8_t stop;
    // Both lines are inclusive and count in the 16-line cell; nullopt means no cursor is shown.
    std::optional<CursorLines> lines;
};

const CursorRow cursorRows[] = {
    {"VgaBlockZeroToSixteenFillsTheCell", machine::Adapter::Vga, 0, 16, CursorLines{0, 15}},
    {"VgaUnderline", machine::Adapter::Vga, 13, 14, CursorLines{13, 14}},
    {"EgaFourteenLineCell", machine::Adapter::Ega, 11, 12, CursorLines{13, 14}},
    {"EgaBlock", machine::Adapter::Ega, 1, 8, CursorLines{1, 9}},
    {"CgaEightLineCellUnderline", machine::Adapter::Cga, 7, 7, CursorLines{14, 15}},
    {"CgaBlock", machine::Adapter::Cga, 0, 7, CursorLines{0, 15}},
    {"HerculesFourteenLineCell", machine::Adapter::Hercules, 0, 12, CursorLines{0, 14}},
    {"StartBelowStopShowsNothing", machine::Adapter::Vga, 9, 4, std::nullopt},
};

class WindowCursor : public testing::TestWithParam<CursorRow> {};

TEST_P(WindowCursor, ScalesTheAdapterScanLinesToTheCell) {
    const CursorRow& row = GetParam();
    const auto lines = cursorLines(row.adapter, row.start, row.stop);
    // Must come before the early return: a cursor missing on one side only has to fail here, not
    // pass silently or be dereferenced.
    ASSERT_EQ(lines.has_value(), row.lines.has_value());
    if (!lines) return;
    EXPECT_EQ(lines->first, row.lines->first);
    EXPECT_EQ(lines->last, row.lines->last);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowCursor, testing::ValuesIn(cursorRows),
                         [](const testing::TestParamInfo<CursorRow>& info) { return std::string(info.param.name); });

TEST(WindowCursor, DrawsWholeRowsOfItsLinesOnly) {
    CellPixels cell;
    drawCursor(cell.view(), 0, 0, {13, 14}, 0xFF123456);
    for (int line = 0; line < cellHeight; ++line) {
        const bool covered = line == 13 || line == 14;
        for (int x = 0; x < cellWidth; ++x) EXPECT_EQ(cell.at(x, line) == 0xFF123456, covered) << line;
    }
}

TEST(WindowBlink, CursorEveryEightFramesCharactersEverySixteen) {
    const double fps = 70.0;
    // Samples the middle of each frame, so rounding to whole nanoseconds cannot push a sample into
    // the neighbouring frame.
    const auto frameNs = [&](int frame) { return static_cast<std::int64_t>((frame + 0.5) * 1e9 / fps); };
    // 64 frames hold two full on and off cycles of the characters and four of the cursor.
    for (int frame = 0; frame < 64; ++frame) {
        const BlinkPhase phase = blinkPhaseAt(frameNs(frame), fps);
        EXPECT_EQ(phase.cursorOn, (frame / 8) % 2 == 0) << frame;
        EXPECT_EQ(phase.charactersOn, (frame / 16) % 2 == 0) << frame;
        EXPECT_GT(phase.nextChangeNs, frameNs(frame));
        // No change is further off than one cursor phase of 8 frames, about 114 ms at 70 frames a
        // second.
        EXPECT_LE(phase.nextChangeNs, frameNs(frame) + static_cast<std::int64_t>(8 * 1e9 / fps));
        // Each phase holds up to its next change and turns there.
        EXPECT_EQ(blinkPhaseAt(phase.nextChangeNs - 1, fps).cursorOn, phase.cursorOn) << frame;
        // The change time itself already belongs to the new phase, while one nanosecond earlier
        // still belongs to the old one. A caller that waits until exactly this time therefore sees
        // the turn.
        EXPECT_NE(blinkPhaseAt(phase.nextChangeNs, fps).cursorOn, phase.cursorOn) << frame;
        EXPECT_EQ(blinkPhaseAt(phase.nextCharactersChangeNs - 1, fps).charactersOn, phase.charactersOn) << frame;
        EXPECT_NE(blinkPhaseAt(phase.nextCharactersChangeNs, fps).charactersOn, phase.charactersOn) << frame;
    }
}

struct FitRow {
    const char* name;
    Size window;
    Rect view;
};

// The shorter side decides. At 1920 × 1080 the width is 1080 × 4 / 3 = 1440, and the 480 columns
// left over are split into 240 on each side. At 4 × 2 the width of 2.67 is cut to 2, leaving one
// column on each side.
const FitRow fitRows[] = {
    {"ExactFourByThree", {720, 540}, {0, 0, 720, 540}},
    {"WideWindowGetsSideBorders", {1920, 1080}, {240, 0, 1440, 1080}},
    {"TallWindowGetsTopAndBottomBorders", {800, 1000}, {0, 200, 800, 600}},
    {"TinyWindow", {4, 2}, {1, 0, 2, 2}},
};

class WindowFit : public testing::TestWithParam<FitRow> {};

TEST_P(WindowFit, KeepsFourByThreeCentred) {
    const FitRow& row = GetParam();
    const Rect view = fitFourByThree(row.window);
    EXPECT_EQ(view.x, row.view.x);
    EXPECT_EQ(view.y, row.view.y);
    EXPECT_EQ(view.width, row.view.width);
    EXPECT_EQ(view.height, row.view.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFit, testing::ValuesIn(fitRows),
                         [](const testing::TestParamInfo<FitRow>& info) { return std::string(info.param.name); });

TEST(WindowSize, WholeFactorWhereTheScreenAllowsElseTheLargestFit) {
    // The sizes are multiples of 720 × 540 as long as one fits: 1400 / 540 is 2.59, so the factor
    // is 2 and the window 1440 × 1080. 640 × 480 is too small even for factor 1 and is filled
    // whole.
    const struct {
        Size usable;
        Size expected;
    } rows[] = {
        {{1024, 768}, {720, 540}},    {{1920, 1050}, {720, 540}}, {{2560, 1400}, {1440, 1080}},
        {{3840, 2100}, {2160, 1620}}, {{640, 480}, {640, 480}},
    };
    for (const auto& row : rows) {
        const Size size = initialWindowSize(row.usable);
        EXPECT_EQ(size.width, row.expected.width) << row.usable.width;
        EXPECT_EQ(size.height, row.expected.height) << row.usable.width;
    }
}

struct ModeRow {
    const char* name;
    machine::Adapter adapter;
    std::uint8_t mode;  // 0: Hercules graphics
};

const ModeRow modeRows[] = {
    {"Vga11", machine::Adapter::Vga, 0x11},
    {"Ega10", machine::Adapter::Ega, 0x10},
    {"CgaTwoBanks", machine::Adapter::Cga, 0x06},
    {"HerculesFourBanks", machine::Adapter::Hercules, 0},
};

class WindowGraphics : public testing::TestWithParam<ModeRow> {};

TEST_P(WindowGraphics, FrameHoldsExactlyTheVisiblePixels) {
    const ModeRow& row = GetParam();
    test::VirtualFrontend frontend;
    machine::MachineConfig config;
    config.adapter = row.adapter;
    machine::Machine machine(config, frontend);
    // Mode 0 stands for the card that is switched by port writes instead of a mode number.
    if (row.mode) {
        ASSERT_TRUE(machine.setVideoMode(row.mode));
    } else {
        // The card's graphics mode, page 0, video on.
        machine.out(0x3BF, 0x01);
        // Comes after the write to 0x3BF because a Hercules card accepts the graphics bit here
        // only once that port allows it. 0x0A sets the graphics and video bits and leaves the page
        // bit clear.
        machine.out(0x3B8, 0x0A);
    }
    const machine::ScreenShape shape = machine::currentScreen(machine);
    // The pixel comparison below only makes sense once the machine really is in graphics mode.
    ASSERT_EQ(shape.kind, machine::ScreenKind::Graphics);
    // A pattern that differs in every byte of the window.
    std::uint32_t seed = 12345;
    for (std::uint32_t address = machine::Memory::videoBase; address < machine::Memory::romBase; ++address) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the fixed seed gives the same
        // pattern on every run.
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the low bits of such a generator repeat after short periods.
        machine.memory().write(address, static_cast<std::uint8_t>(seed >> 16));
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(shape.width * shape.height));
    // The buffer has exactly the visible size, and its width is also the distance from one row to
    // the next.
    drawGraphicsScreen({pixels, shape.width}, machine);
    int mismatches = 0;
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const bool set = pixels[static_cast<std::size_t>(y * shape.width + x)] == graphicsForeground;
            // The machine's own pixel lookup is the reference for the drawn frame. Differences are
            // counted and checked once, so a wrong bank order gives one failure instead of one for
            // each pixel.
            if (set != machine::visiblePixel(machine, x, y)) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowGraphics, testing::ValuesIn(modeRows),
                         [](const testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

TEST(WindowTurn, MirrorAndFlipTurnOnlyTheGraphicsDisplay) {
    // The last row asks for both turns on a text screen and expects neither, so text stays
    // readable whatever the two settings are.
    const struct {
        machine::ScreenKind kind;
        bool mirror;
        bool flip;
        bool horizontal;
        bool vertical;
    } rows[] = {
        {machine::ScreenKind::Graphics, false, false, false, false},
        {machine::ScreenKind::Graphics, true, false, true, false},
        {machine::ScreenKind::Graphics, false, true, false, true},
        {machine::ScreenKind::Graphics, true, true, true, true},
        {machine::ScreenKind::Text, true, true, false, false},
    };
    for (const auto& row : rows) {
        const Turn turn = pictureTurn(row.kind, row.mirror, row.flip);
        EXPECT_EQ(turn.horizontal, row.horizontal);
        EXPECT_EQ(turn.vertical, row.vertical);
    }
}

}  // namespace
