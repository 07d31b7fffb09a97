// Where the window draws a gliding picture: drawn as SDL draws a texture
// into a rectangle (nearest source row, turned, clipped to the view), the
// picture and the rows the step dropped show one continuous picture at
// every shift, turned or not, with nothing uncovered.
#include <gtest/gtest.h>

#include <vector>

#include "host/sdl/glide_placement.h"

namespace {

using host::sdl::GlidePlacement;
using host::sdl::Rect;

constexpr int noRow = -1;

// Screen rows of a one-pixel-wide view, each holding the number of the
// continuous picture's row it shows.
struct Screen {
    Rect view;
    std::vector<int> rows;
    explicit Screen(Rect v) : view(v), rows(static_cast<std::size_t>(v.height), noRow) {}

    // Draws source rows [first, first + count) of a picture into rect.
    void draw(const std::vector<int>& picture, int first, int count, Rect rect, bool flipped) {
        for (int y = std::max(rect.y, view.y); y < std::min(rect.y + rect.height, view.y + view.height); ++y) {
            int row = (y - rect.y) * count / rect.height;
            if (flipped) row = count - 1 - row;
            rows[static_cast<std::size_t>(y - view.y)] = picture[static_cast<std::size_t>(first + row)];
        }
    }
};

TEST(WindowGlidePlacement, ShowsOneContinuousPictureAtEveryShift) {
    constexpr int height = 12;     // framebuffer rows
    constexpr int stepRows = 3;
    constexpr int scale = 2;       // screen pixels per framebuffer row
    // The continuous picture: the rows the step dropped (0..2), then the
    // framebuffer after the step (3..14).
    std::vector<int> before;  // its first stepRows rows are the ones dropped
    std::vector<int> after;
    for (int row = 0; row < height; ++row) before.push_back(row);
    for (int row = 0; row < height; ++row) after.push_back(row + stepRows);
    const Rect view{5, 7, 1, height * scale};
    for (const bool flipped : {false, true}) {
        for (int shift = 0; shift <= stepRows * scale; ++shift) {
            const GlidePlacement placement = host::sdl::glidePlacement(view, shift, stepRows, scale, flipped);
            EXPECT_EQ(placement.strip.height, shift);
            Screen screen(view);
            screen.draw(before, 0, stepRows, placement.droppedRows, flipped);
            screen.draw(after, 0, height, placement.picture, flipped);
            for (int y = 0; y < view.height; ++y) {
                // The continuous picture's row under screen row y, seen from the step's start.
                const int fromTop = flipped ? view.height - 1 - y : y;
                const int shown = screen.rows[static_cast<std::size_t>(y)];
                const int wanted = (fromTop - shift + stepRows * scale) / scale;
                EXPECT_EQ(shown, wanted) << (flipped ? "flipped" : "as is") << ", shift " << shift << ", row " << y;
            }
        }
    }
}

TEST(WindowGlidePlacement, TheStripIsWhatTheShiftOpens) {
    const Rect view{0, 10, 640, 480};
    const GlidePlacement plain = host::sdl::glidePlacement(view, 3, 2, 1.125, false);
    EXPECT_EQ(plain.picture.y, 13);
    EXPECT_EQ(plain.strip.y, 10);
    EXPECT_EQ(plain.strip.height, 3);
    EXPECT_EQ(plain.droppedRows.y + plain.droppedRows.height, plain.picture.y);
    const GlidePlacement flipped = host::sdl::glidePlacement(view, 3, 2, 1.125, true);
    EXPECT_EQ(flipped.picture.y, 7);
    EXPECT_EQ(flipped.strip.y, 10 + 480 - 3);
    EXPECT_EQ(flipped.droppedRows.y, flipped.picture.y + 480);
    const GlidePlacement still = host::sdl::glidePlacement(view, 0, 2, 1.125, false);
    EXPECT_EQ(still.picture.y, view.y);
    EXPECT_EQ(still.strip.height, 0);
}

}  // namespace
