// The tall picture a gliding window shows its frames from: drawn as SDL
// draws a texture into a rectangle (nearest source row), the scaled
// framebuffer and the rows the step moved out make one continuous picture,
// and the frame at each shift is that picture moved by the shift, turned
// or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/sdl/glide_layout.h"

namespace {

using host::sdl::GlideLayout;
using host::sdl::Rect;

// Rows of a one-pixel-wide picture, each holding the number of the
// continuous picture's row it shows (-1: nothing drawn there).
using Rows = std::vector<int>;

void draw(Rows& target, const Rows& texture, int first, int count, Rect rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        target[static_cast<std::size_t>(y)] =
            texture[static_cast<std::size_t>(first + (y - rect.y) * count / rect.height)];
    }
}

Rows turned(Rows rows, bool flipped) {
    if (flipped) std::reverse(rows.begin(), rows.end());
    return rows;
}

TEST(WindowGlideLayout, EveryFrameIsTheContinuousPictureMovedByTheShift) {
    constexpr int height = 12;  // framebuffer rows
    constexpr int scale = 2;    // screen pixels per framebuffer row
    for (const int stepRows : {1, 2, 3, 4}) {
        // The continuous picture: the rows the step moved out (0 up to
        // stepRows), then the framebuffer after the step.
        Rows before;
        Rows after;
        for (int row = 0; row < height; ++row) before.push_back(row);
        for (int row = 0; row < height; ++row) after.push_back(row + stepRows);
        for (const bool flipped : {false, true}) {
            for (int shift = 0; shift <= stepRows * scale; ++shift) {
                const GlideLayout layout =
                    host::sdl::glideLayout({1, height * scale}, height, shift, stepRows, scale, flipped);
                ASSERT_EQ(layout.frame.height, height * scale);
                ASSERT_GE(layout.frame.y, 0);
                ASSERT_LE(layout.frame.y + layout.frame.height, layout.tall.height);
                Rows tall(static_cast<std::size_t>(layout.tall.height), -1);
                draw(tall, turned(before, flipped), layout.droppedFirstRow, stepRows, layout.droppedRows);
                draw(tall, turned(after, flipped), 0, height, layout.picture);
                for (int y = 0; y < height * scale; ++y) {
                    // The continuous picture's row under view row y, in the framebuffer's orientation.
                    const int fromTop = flipped ? height * scale - 1 - y : y;
                    const int wanted = (fromTop - shift + stepRows * scale) / scale;
                    EXPECT_EQ(tall[static_cast<std::size_t>(layout.frame.y + y)], wanted)
                        << (flipped ? "flipped" : "as is") << ", step " << stepRows << ", shift " << shift << ", row "
                        << y;
                }
            }
        }
    }
}

// What the picture and the dropped rows leave of the tall picture is blank,
// and the three cover it once: each row is drawn once a step, none twice.
TEST(WindowGlideLayout, ThePictureTheDroppedRowsAndTheBlankCoverTheTallPictureOnce) {
    for (const double scale : {1.0, 2.25, 1.125, 3.1}) {
        for (const int stepRows : {0, 1, 2, 3, 4}) {
            for (const bool flipped : {false, true}) {
                const int rows = 480;
                const auto height = static_cast<int>(rows * scale);
                const GlideLayout layout = host::sdl::glideLayout({7, height}, rows, 2, stepRows, scale, flipped);
                std::vector<int> covered(static_cast<std::size_t>(layout.tall.height), 0);
                for (const Rect& part : {layout.picture, layout.droppedRows, layout.blank}) {
                    EXPECT_EQ(part.x, 0);
                    EXPECT_EQ(part.width, layout.tall.width);
                    for (int y = part.y; y < part.y + part.height; ++y) ++covered[static_cast<std::size_t>(y)];
                }
                EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), layout.tall.height)
                    << "scale " << scale << ", step " << stepRows << (flipped ? ", flipped" : "");
            }
        }
    }
}

TEST(WindowGlideLayout, AtNoShiftTheFrameIsTheScaledFramebuffer) {
    for (const bool flipped : {false, true}) {
        const GlideLayout layout = host::sdl::glideLayout({1440, 1080}, 480, 0, 2, 2.25, flipped);
        EXPECT_EQ(layout.frame.y, layout.picture.y);
        EXPECT_EQ(layout.frame.height, layout.picture.height);
        EXPECT_EQ(layout.tall.height, 1080 + host::sdl::glideMarginPx(2.25));
        EXPECT_EQ(layout.droppedRows.height, 5);  // 2 rows of 2.25 pixels
    }
}

}  // namespace
