/*
 * Checks what a terminal of character cells shows of an emulated PC's screen: graphics reduced to
 * braille dots, text mode copied cell by cell, the cursor, and the way back from a terminal cell
 * to the program's pointer. Most tests set up a test machine through its video memory, ports or
 * cursor calls, then compare what the host functions return with values worked out by hand. The
 * framebuffer test instead takes the machine's own pixel lookup as its reference. Placement links
 * several of them, since image, cursor and pointer must agree on where the screen stands in a
 * larger terminal.
 */
#include <string>

#include <gtest/gtest.h>

#include "host/terminal/braille_image.h"
#include "host/common/screen_capture.h"
#include "host/terminal/screen_image.h"
#include "machine/code_page_437.h"
#include "machine/screen_view.h"
#include "support/virtual_frontend.h"

namespace {

using host::Bitmap;
using host::terminal::brailleImage;

// Glyphs are compared as UTF-8 strings, so that a failure shows the character.
std::string utf8(char32_t glyph) {
    std::string out;
    machine::appendUtf8(out, glyph);
    return out;
}

// Where a single set pixel must appear for one way of turning the picture.
struct CornerCase {
    const char* name;
    bool mirror;
    bool flip;
    int row;
    int column;
    char32_t glyph;  // the braille cell the top-left pixel lands in
};

class BrailleCorner : public testing::TestWithParam<CornerCase> {};

TEST_P(BrailleCorner, TheTopLeftPixelLandsInTheRightDot) {
    const CornerCase& c = GetParam();
    Bitmap picture(640, 480);
    picture.set(0, 0);
    const auto image = brailleImage(picture, 80, 25, c.mirror, c.flip);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            // A cell without dots must be a plain space, not the empty braille pattern U+2800.
            const char32_t want = row == c.row && column == c.column ? c.glyph : U' ';
            ASSERT_EQ(utf8(image.at(row, column).glyph), utf8(want)) << "row " << row << " column " << column;
        }
    }
}

// A cell is two dots wide and four high, and the offset from U+2800 is a bit for each dot: 0x01
// top left, 0x08 top right, 0x40 bottom left, 0x80 bottom right. Turning moves the pixel to
// another corner of the screen and of its cell alike.
INSTANTIATE_TEST_SUITE_P(MirrorAndFlip, BrailleCorner,
                         testing::Values(CornerCase{"plain", false, false, 0, 0, U'\u2801'},
                                         CornerCase{"mirror", true, false, 0, 79, U'\u2808'},
                                         CornerCase{"flip", false, true, 24, 0, U'\u2840'},
                                         CornerCase{"mirror_and_flip", true, true, 24, 79, U'\u2880'}),
                         [](const testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST(BrailleImage, OnePixelStrokesSurviveTheReduction) {
    // The stroke font draws one-pixel rows; a scaled-down stroke must still show.
    Bitmap picture(640, 480);
    // 80 x 25 cells have 100 rows of dots, so row 241 falls in dot row 241 * 100 / 480 = 50, which
    // belongs to cell row 50 / 4 = 12.
    for (int x = 0; x < 640; ++x) picture.set(x, 241);
    const auto image = brailleImage(picture, 80, 25, false, false);
    int cellsWithDots = 0;
    for (const auto& cell : image.cells) cellsWithDots += cell.glyph != U' ';
    // Together with the loop below: all 80 cells of row 12 have dots, and no cell of another row
    // does.
    EXPECT_EQ(cellsWithDots, 80);
    for (int column = 0; column < 80; ++column) EXPECT_NE(image.at(12, column).glyph, U' ') << column;
}

TEST(BrailleImage, EveryAdapterPictureFillsTheTerminalWithWhiteDots) {
    for (const auto& [width, height] : {std::pair{640, 480}, {640, 350}, {640, 200}, {720, 348}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Bitmap picture(width, height);
        // The widths are multiples of 8, so filling whole bytes sets exactly the picture's pixels.
        std::fill(picture.bits.begin(), picture.bits.end(), 0xff);
        const auto image = brailleImage(picture, 80, 25, false, false);
        for (const auto& cell : image.cells) {
            // U+28FF has all eight dots set, so no cell may stay partly dark at the edges,
            // whatever the ratio of pixels to dots.
            ASSERT_EQ(utf8(cell.glyph), utf8(U'\u28ff'));
            ASSERT_EQ(cell.foreground, 15);
        }
    }
}

// Left and top count cells, width and height count dots. 200 x 50 cells are 400 x 200 dots; a
// picture of 320 leaves 80 dots, 40 on each side, which is 20 cells. At 80 x 60 there are 240 rows
// of dots, and 120 left over put the top at cell 15.
TEST(BrailleArea, KeepsThePictureNearFourByThreeAndCentred) {
    struct Row {
        int columns, rows;
        host::terminal::DotArea area;
    };
    for (const Row& row :
         {Row{80, 25, {0, 0, 160, 100}}, Row{200, 50, {20, 0, 320, 200}}, Row{80, 60, {0, 15, 160, 120}}}) {
        SCOPED_TRACE(std::to_string(row.columns) + "x" + std::to_string(row.rows));
        const auto area = host::terminal::brailleArea(row.columns, row.rows);
        EXPECT_EQ(area.left, row.area.left);
        EXPECT_EQ(area.top, row.area.top);
        EXPECT_EQ(area.widthDots, row.area.widthDots);
        EXPECT_EQ(area.heightDots, row.area.heightDots);
    }
}

TEST(FramebufferBitmap, ReadsThePixelsTheAdapterShows) {
    struct Mode {
        machine::Adapter adapter;
        std::uint8_t mode;  // 0: Hercules graphics
    };
    for (const Mode mode : {Mode{machine::Adapter::Vga, 0x11}, Mode{machine::Adapter::Ega, 0x10},
                            Mode{machine::Adapter::Cga, 0x06}, Mode{machine::Adapter::Hercules, 0}}) {
        test::TestMachine pc(mode.adapter);
        if (mode.mode != 0) {
            ASSERT_TRUE(pc.machine.setVideoMode(mode.mode));
        } else {
            // The order matters: on a Hercules card bit 0 of port 0x3BF allows graphics, and only
            // then does the graphics bit in 0x3B8 take effect. 0x0A sets that bit and the one that
            // turns the video on.
            pc.machine.out(0x3BF, 0x01);
            pc.machine.out(0x3B8, 0x0A);
        }
        SCOPED_TRACE(machine::modeName(pc.machine));
        unsigned seed = 7;
        // These 128 KB hold the windows at A0000, B0000 and B8000, so one loop fills the memory of
        // each adapter. The byte is taken from bits 16 to 23, as the low bits of such a generator
        // repeat quickly.
        for (std::uint32_t address = 0xA0000; address < 0xC0000; ++address) {
            seed = seed * 1103515245u + 12345u;
            pc.machine.memory().write(address, static_cast<std::uint8_t>(seed >> 16));
        }
        const auto shape = machine::currentScreen(pc.machine);
        const Bitmap picture = host::framebufferBitmap(pc.machine);
        ASSERT_EQ(picture.width, shape.width);
        ASSERT_EQ(picture.height, shape.height);
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                // The bitmap is built as a whole, while visiblePixel answers for one pixel at a
                // time; the two must agree on every one.
                ASSERT_EQ(picture.pixel(x, y), machine::visiblePixel(pc.machine, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(TextScreenImage, ShowsCodesAsGlyphsAndAttributesAsColours) {
    test::TestMachine pc;
    auto& memory = pc.machine.memory();
    const std::uint8_t codes[] = {0, 1, 13, 27, 127, 176, 255, 'A'};
    // A text cell is two bytes, the code and then the attribute. 0x9E splits into bit 7 for
    // blinking, 1 in bits 4 to 6 for the background and 14 in the low four bits for the
    // foreground.
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        memory.write(0xB8000 + 2 * static_cast<std::uint32_t>(i), codes[i]);
        memory.write(0xB8001 + 2 * static_cast<std::uint32_t>(i), 0x9E);  // blinking yellow on blue
    }
    // Centred in a larger terminal: two rows above the screen, ten columns to its left.
    const auto image = host::terminal::textScreenImage(pc.machine, 100, 30);
    // Codes below 32 must show their glyph from the character set and not act as controls: 13 is a
    // note, 27 an arrow. Codes 0 and 255 are blank.
    const char32_t want[] = {U' ', U'\u263A', U'\u266A', U'\u2190', U'\u2302', U'\u2591', U' ', U'A'};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const auto& cell = image.at(2, 10 + static_cast<int>(i));
        EXPECT_EQ(utf8(cell.glyph), utf8(want[i])) << "code " << int{codes[i]};
        EXPECT_EQ(cell.foreground, 14);
        EXPECT_EQ(cell.background, 1);
        EXPECT_TRUE(cell.blink);
    }
    // Around the 80 x 25 screen the terminal stays blank.
    for (const auto& [row, column] :
         {std::pair{1, 10}, std::pair{2, 9}, std::pair{2, 90}, std::pair{27, 10}, std::pair{0, 0}, std::pair{29, 99}}) {
        // The probes lie just outside each edge: row 1 above, column 9 to the left, column 90 = 10
        // + 80 to the right, row 27 = 2 + 25 below, and two corners of the terminal.
        EXPECT_EQ(image.at(row, column), host::terminal::TerminalCell{}) << row << "," << column;
    }
}

// Half the free space, rounded down, for each direction by itself: 60 - 25 = 35 rows give 17, and
// a single spare row gives 0. A direction that is too small gives 0 and never a negative place, as
// 120 x 24 shows with top 0 and left 20.
TEST(TextPlacement, CentresTheScreenInALargerTerminal) {
    struct Row {
        int columns, rows, top, left;
    };
    for (const Row row : {Row{80, 25, 0, 0}, Row{81, 26, 0, 0}, Row{100, 30, 2, 10}, Row{200, 60, 17, 60},
                          Row{60, 20, 0, 0}, Row{120, 24, 0, 20}}) {
        EXPECT_EQ(host::terminal::textPlacement(row.columns, row.rows),
                  (host::terminal::ScreenPlacement{row.top, row.left}))
            << row.columns << " x " << row.rows;
    }
}

TEST(ScreenCursor, StandsWhereTheScreenIsPlaced) {
    test::TestMachine pc;
    pc.machine.setCursorPosition(4, 7);
    pc.machine.setCursorShape(13, 14, true);
    // The placement is added to the machine's cursor: row 4 + 2, column 7 + 10.
    const auto cursor = host::terminal::screenCursor(pc.machine, {2, 10});
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 6);
    EXPECT_EQ(cursor.column, 17);
}

TEST(PointerPoint, AReportIsMappedBackThroughThePlacement) {
    struct Row {
        const char* name;
        int row, column;  // the terminal's cell, in a terminal of 100 x 30
        int x, y;         // the driver's pointer: 8 points a cell of the 80 x 25 screen
    };
    // The screen stands at row 2, column 10. The middle case gives x = (50 - 10) * 8 = 320 and y =
    // (14 - 2) * 8 = 96. Cells outside the screen are drawn to its nearest edge.
    const Row rows[] = {
        {"screen's first cell", 2, 10, 0, 0},
        {"screen's last cell", 26, 89, 79 * 8, 24 * 8},
        {"middle", 14, 50, 40 * 8, 12 * 8},
        {"above and left of the screen: its corner", 0, 0, 0, 0},
        {"below and right of it: the other corner", 29, 99, 79 * 8, 24 * 8},
    };
    test::TestMachine pc;
    for (const Row& row : rows) {
        EXPECT_EQ(host::terminal::pointerPoint(pc.machine, 100, 30, row.row, row.column, false, false),
                  (host::terminal::PointerPoint{row.x, row.y}))
            << row.name;
    }
}

TEST(PointerPoint, InAGraphicsModeItIsThePixelUnderTheDotTurnedAsShown) {
    test::TestMachine pc;
    ASSERT_TRUE(pc.machine.setVideoMode(0x12));  // 640 x 480
    // 80 x 30 cells: the picture fills 120 of their dots down (all rows) and
    // 160 across, 80 cells, from the left edge.
    const auto area = host::terminal::brailleArea(80, 30);
    // The expected points hold only if terminal cell 0, 0 is the picture's first cell, so this is
    // checked first.
    ASSERT_EQ(area.left, 0);
    ASSERT_EQ(area.top, 0);
    struct Row {
        const char* name;
        bool mirror, flip;
        int x, y;  // for the top left cell
    };
    const int dotX = 1;  // the middle dots of the cell
    const int dotY = 2;
    // Turning counts the dot from the far edge: 160 - 1 - 1 = 158 across and 120 - 1 - 2 = 117
    // down. At four pixels a dot the cases expect x = 4 or 632 and y = 8 or 468.
    const int lastX = area.widthDots - 1 - dotX;
    const int lastY = area.heightDots - 1 - dotY;
    const Row rows[] = {
        {"as is", false, false, dotX * 640 / area.widthDots, dotY * 480 / area.heightDots},
        {"mirrored", true, false, lastX * 640 / area.widthDots, dotY * 480 / area.heightDots},
        {"flipped", false, true, dotX * 640 / area.widthDots, lastY * 480 / area.heightDots},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(host::terminal::pointerPoint(pc.machine, 80, 30, 0, 0, row.mirror, row.flip),
                  (host::terminal::PointerPoint{row.x, row.y}))
            << row.name;
    }
}

TEST(ScreenCursor, StartInTheUpperHalfIsABlock) {
    test::TestMachine pc;
    struct Row {
        std::uint8_t start, stop;
        bool block;
    };
    for (const Row row : {Row{0, 16, true}, Row{13, 14, false}, Row{1, 8, true}, Row{7, 8, false}, Row{0, 7, true},
                          Row{7, 7, false}, Row{0, 12, true}, Row{11, 12, false}, Row{6, 7, false}}) {
        pc.machine.setCursorShape(row.start, row.stop, true);
        EXPECT_EQ(host::terminal::screenCursor(pc.machine).block, row.block) << int{row.start} << "-" << int{row.stop};
    }
    // The shape would be a block, but the last argument hides the cursor.
    pc.machine.setCursorShape(0, 16, false);
    EXPECT_FALSE(host::terminal::screenCursor(pc.machine).visible);
}

TEST(TextLeftOnScreen, KeepsTheLinesUpToTheLastWithText) {
    test::TestMachine pc;
    // Steps of two write only the codes of the 80 x 25 cells and leave the attributes alone. A
    // screen of spaces counts as having no text.
    for (std::uint32_t i = 0; i < 4000; i += 2) pc.machine.memory().write(0xB8000 + i, ' ');
    EXPECT_EQ(host::textLeftOnScreen(pc.machine), "");
    const std::string message = "Error 5: the program has to stop.";
    for (std::size_t i = 0; i < message.size(); ++i) {
        // 160 bytes make one row, so the message stands on the second. The empty first line is
        // kept as a line end, while the spaces after the text and the blank rows below it are
        // dropped.
        pc.machine.memory().write(0xB8000 + 160 + 2 * static_cast<std::uint32_t>(i),
                                  static_cast<std::uint8_t>(message[i]));
    }
    EXPECT_EQ(host::textLeftOnScreen(pc.machine), "\n" + message + "\n");
}

TEST(SizeNotice, SaysWhatSizeIsNeeded) {
    const auto image = host::terminal::sizeNotice(40, 10);
    std::string text;
    // The cells are joined in the order they are stored, so each size must stand in consecutive
    // cells to be found, even in a terminal too small for the screen.
    for (const auto& cell : image.cells) machine::appendUtf8(text, cell.glyph);
    EXPECT_NE(text.find("80 x 25"), std::string::npos);
    EXPECT_NE(text.find("40 x 10"), std::string::npos);
}

}  // namespace
