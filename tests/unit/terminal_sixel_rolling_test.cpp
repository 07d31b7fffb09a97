// The rolling display in a sixel terminal that scrolls its images with its
// text: after every frame the terminal (a model of xterm's screen, fed what
// the host writes) shows the content moved by whole cell rows, at most one
// behind the framebuffer, exactly as the content scaled would look there,
// for the bytes of little more than the rows that came in; and once the
// display stands, the framebuffer scaled, exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/terminal/graphics_detection.h"
#include "host/terminal/pixel_screen.h"
#include "support/rolling_fixture.h"
#include "support/sixel_screen_model.h"

namespace {

using host::Bitmap;
using host::terminal::GraphicsDetection;
using host::terminal::TerminalGraphics;
using test::allDarkOutside;
using test::framebufferRows;
using test::RollingCase;
using test::rowsOf;
using test::tallContent;

class SixelRolling : public testing::TestWithParam<RollingCase> {};

TEST_P(SixelRolling, MovesByWholeCellRowsExactlyAndSendsLittle) {
    const RollingCase& c = GetParam();
    const host::terminal::TerminalSize size{c.columns, c.rows};
    GraphicsDetection::Choice choice{TerminalGraphics::Sixel, c.cellWidth, c.cellHeight, c.limit};
    choice.scrollsImages = true;
    const auto area = GraphicsDetection::pictureArea(choice, size);
    ASSERT_GT(area.heightPx, 0);
    const Bitmap content = tallContent(3000, c.contentWidth);
    host::terminal::PixelScreen screen;
    test::SixelScreenModel terminal(c.columns, c.rows, c.cellWidth, c.cellHeight);

    // Standing at the first line: the whole picture.
    const std::string first =
        screen.show(rowsOf(content, 0, framebufferRows), size, choice, c.mirror, c.flip, c.marker, {0, 0, true});
    terminal.apply(first);
    long long rollingBytes = 0;
    int frames = 0;
    const int steps = (3000 - framebufferRows) / c.stepRows - 1;
    for (int step = 1; step <= steps; step += 1 + step % 3) {  // frames now and then skip steps
        const int scrolled = step * c.stepRows;
        const std::string bytes = screen.show(rowsOf(content, scrolled, framebufferRows), size, choice, c.mirror,
                                              c.flip, c.marker, {static_cast<std::uint64_t>(step), c.stepRows, false});
        terminal.apply(bytes);
        rollingBytes += static_cast<long long>(bytes.size());
        ++frames;
        // At most a cell row behind, on whole cell rows of the content scaled.
        const Bitmap expected = test::rolledPicture(content, area, scrolled, c.cellHeight, c.mirror, c.flip, c.marker);
        const Bitmap shown = terminal.area(area.leftCell, area.topCell, area.widthPx, area.heightPx);
        ASSERT_TRUE(shown.bits == expected.bits) << "at step " << step;
        ASSERT_TRUE(allDarkOutside(terminal.pixels(), area, c.cellWidth, c.cellHeight)) << "at step " << step;
    }
    EXPECT_LT(rollingBytes / frames, static_cast<long long>(first.size()) / 8) << "whole pictures went";

    // Standing again: the framebuffer scaled, exactly.
    const int last = steps * c.stepRows;
    terminal.apply(screen.show(rowsOf(content, last, framebufferRows), size, choice, c.mirror, c.flip, c.marker,
                               {static_cast<std::uint64_t>(steps), c.stepRows, true}));
    const Bitmap standing =
        test::standingPicture(rowsOf(content, last, framebufferRows), area, c.mirror, c.flip, c.marker);
    EXPECT_TRUE(terminal.area(area.leftCell, area.topCell, area.widthPx, area.heightPx).bits == standing.bits);
    EXPECT_TRUE(allDarkOutside(terminal.pixels(), area, c.cellWidth, c.cellHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, SixelRolling,
    testing::Values(RollingCase{"cells_of_ten_by_twenty", 80, 25, 10, 20, {}, false, false, false, 2},
                    RollingCase{"shrunk_into_small_cells", 80, 25, 6, 13, {}, false, false, false, 2},
                    RollingCase{"a_last_cell_row_in_part", 100, 40, 9, 16, {1000, 450}, false, false, false, 3},
                    RollingCase{"flipped_and_mirrored", 100, 40, 9, 16, {1000, 450}, true, true, false, 2},
                    RollingCase{"with_the_marker", 120, 40, 8, 17, {1000, 1000}, false, false, true, 2},
                    RollingCase{"with_the_marker_flipped", 120, 40, 8, 17, {1000, 1000}, false, true, true, 1},
                    RollingCase{"hercules_steps", 90, 30, 8, 16, {}, false, false, false, 4},
                    RollingCase{"hercules_marker_in_its_free_columns", 90, 30, 8, 16, {}, false, false, true, 4, 720}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal that does not say it scrolls its images gets the framebuffer
// scaled at every frame, as it did before, and no scrolling at all.
TEST(SixelRolling, ATerminalThatDoesNotScrollImagesGetsTheFramebufferAsItIs) {
    const host::terminal::TerminalSize size{80, 25};
    const GraphicsDetection::Choice choice{TerminalGraphics::Sixel, 10, 20, {}};
    const auto area = GraphicsDetection::pictureArea(choice, size);
    const Bitmap content = tallContent(1000);
    host::terminal::PixelScreen screen;
    test::SixelScreenModel terminal(80, 25, 10, 20);
    for (int step = 0; step < 40; ++step) {
        const Bitmap framebuffer = rowsOf(content, step * 2, framebufferRows);
        const std::string bytes =
            screen.show(framebuffer, size, choice, false, false, false, {static_cast<std::uint64_t>(step), 2, false});
        EXPECT_EQ(bytes.find("S\x1b[0m"), std::string::npos) << "scrolled at step " << step;
        terminal.apply(bytes);
        const Bitmap expected = host::terminal::scaledPicture(framebuffer, area.widthPx, area.heightPx, false, false);
        ASSERT_TRUE(terminal.area(area.leftCell, area.topCell, area.widthPx, area.heightPx).bits == expected.bits)
            << "at step " << step;
    }
}

// A framebuffer drawn anew while it rolls (a jump to another paragraph)
// starts the picture again from it, exactly.
TEST(SixelRolling, AFramebufferDrawnAnewIsShownAsItIs) {
    const host::terminal::TerminalSize size{80, 25};
    GraphicsDetection::Choice choice{TerminalGraphics::Sixel, 10, 20, {}};
    choice.scrollsImages = true;
    const auto area = GraphicsDetection::pictureArea(choice, size);
    const Bitmap content = tallContent(3000);
    host::terminal::PixelScreen screen;
    test::SixelScreenModel terminal(80, 25, 10, 20);
    for (int step = 0; step < 30; ++step) {
        terminal.apply(screen.show(rowsOf(content, step * 2, framebufferRows), size, choice, false, false, false,
                                   {static_cast<std::uint64_t>(step), 2, step == 0}));
    }
    const Bitmap jumped = rowsOf(content, 2000, framebufferRows);
    terminal.apply(screen.show(jumped, size, choice, false, false, false, {31, 2, false}));
    const Bitmap expected = host::terminal::scaledPicture(jumped, area.widthPx, area.heightPx, false, false);
    EXPECT_TRUE(terminal.area(area.leftCell, area.topCell, area.widthPx, area.heightPx).bits == expected.bits);
}

}  // namespace
