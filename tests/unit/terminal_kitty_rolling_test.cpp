// The rolling display in a kitty terminal: after every frame the terminal
// (a model of kitty's screen, fed what the host writes) shows the content
// as it stands at that step, to the pixel, turned as asked and with the
// marker over it, for the bytes of the strip that came in and the moves of
// the rest; and once the display stands, the framebuffer scaled, exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/terminal/graphics_detection.h"
#include "host/terminal/pixel_screen.h"
#include "support/kitty_screen_model.h"
#include "support/rolling_fixture.h"

namespace {

using host::Bitmap;
using host::terminal::GraphicsDetection;
using host::terminal::TerminalGraphics;
using test::allDarkOutside;
using test::framebufferRows;
using test::RollingCase;
using test::rowsOf;
using test::tallContent;

class KittyRolling : public testing::TestWithParam<RollingCase> {};

TEST_P(KittyRolling, ShowsEveryStepToThePixelAndSendsLittle) {
    const RollingCase& c = GetParam();
    const host::terminal::TerminalSize size{c.columns, c.rows};
    const GraphicsDetection::Choice choice{TerminalGraphics::Kitty, c.cellWidth, c.cellHeight, c.limit};
    const auto area = GraphicsDetection::pictureArea(choice, size);
    ASSERT_GT(area.heightPx, 0);
    const Bitmap content = tallContent(3000, c.contentWidth);
    host::terminal::PixelScreen screen;
    test::KittyScreenModel terminal(c.columns, c.rows, c.cellWidth, c.cellHeight);
    const auto expectShown = [&](const Bitmap& expected, const std::string& when) {
        ASSERT_EQ(terminal.fault(), "") << when;
        ASSERT_TRUE(terminal.area(area.leftCell, area.topCell, area.widthPx, area.heightPx).bits == expected.bits)
            << when;
        ASSERT_TRUE(allDarkOutside(terminal.pixels(), area, c.cellWidth, c.cellHeight)) << when;
    };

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
        // The content scaled, moved by whole pixels: no step behind.
        const Bitmap expected = test::rolledPicture(content, area, scrolled, 0, c.mirror, c.flip, c.marker);
        expectShown(expected, "at step " + std::to_string(step));
        if (HasFatalFailure()) return;
    }
    EXPECT_LT(rollingBytes / frames, static_cast<long long>(first.size()) / 5) << "whole pictures went";
    // Strips that moved out are deleted: the terminal holds what it shows.
    EXPECT_LE(terminal.images(), static_cast<std::size_t>(area.heightPx / (2 * c.cellHeight) + 3));

    // Standing again: the framebuffer scaled, exactly.
    const Bitmap last = rowsOf(content, steps * c.stepRows, framebufferRows);
    terminal.apply(screen.show(last, size, choice, c.mirror, c.flip, c.marker,
                               {static_cast<std::uint64_t>(steps), c.stepRows, true}));
    const Bitmap standing = test::standingPicture(last, area, c.mirror, c.flip, c.marker);
    expectShown(standing, "standing");
    // Standing on, nothing changes and nothing is sent.
    EXPECT_EQ(screen.show(last, size, choice, c.mirror, c.flip, c.marker,
                          {static_cast<std::uint64_t>(steps), c.stepRows, true}),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KittyRolling,
    testing::Values(RollingCase{"cells_of_ten_by_twenty", 80, 25, 10, 20, {}, false, false, false, 2},
                    RollingCase{"shrunk_into_small_cells", 80, 25, 6, 13, {}, false, false, false, 2},
                    RollingCase{"flipped_and_mirrored", 100, 40, 9, 16, {}, true, true, false, 3},
                    RollingCase{"with_the_marker", 120, 40, 8, 19, {}, false, false, true, 2},
                    RollingCase{"with_the_marker_flipped", 120, 40, 8, 19, {}, true, true, true, 1},
                    RollingCase{"hercules_steps", 90, 30, 8, 16, {}, false, false, false, 4},
                    RollingCase{"hercules_marker_in_its_free_columns", 90, 30, 8, 16, {}, false, false, true, 4, 720}),
    [](const auto& info) { return std::string(info.param.name); });

// A framebuffer drawn anew while it rolls (a jump to another paragraph)
// starts the picture again from it, exactly.
TEST(KittyRolling, AFramebufferDrawnAnewIsShownAsItIs) {
    const host::terminal::TerminalSize size{80, 25};
    const GraphicsDetection::Choice choice{TerminalGraphics::Kitty, 10, 20, {}};
    const auto area = GraphicsDetection::pictureArea(choice, size);
    const Bitmap content = tallContent(3000);
    host::terminal::PixelScreen screen;
    test::KittyScreenModel terminal(80, 25, 10, 20);
    for (int step = 0; step < 30; ++step) {
        terminal.apply(screen.show(rowsOf(content, step * 2, framebufferRows), size, choice, false, false, false,
                                   {static_cast<std::uint64_t>(step), 2, step == 0}));
    }
    const Bitmap jumped = rowsOf(content, 2000, framebufferRows);
    terminal.apply(screen.show(jumped, size, choice, false, false, true, {31, 2, false}));
    const Bitmap expected = test::standingPicture(jumped, area, false, false, true);
    EXPECT_EQ(terminal.fault(), "");
    EXPECT_TRUE(terminal.area(area.leftCell, area.topCell, area.widthPx, area.heightPx).bits == expected.bits);
}

}  // namespace
