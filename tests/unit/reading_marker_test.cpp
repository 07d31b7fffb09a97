/*
 * Checks the geometry of the marker, a small triangle that points into the picture from its side
 * at middle height. The same marker exists as pixel rows, as three corners and as a single
 * character in a text grid, and the tests hold these forms to the same rules for mirroring and
 * flipping. A last group checks how an output is divided between picture and marker, and that the
 * rows drawn from that division land where they may.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "host/common/reading_marker.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// A set compares shapes whatever the order of their rows. x1 is exclusive: a span from 0 to 3
// covers the columns 0, 1 and 2.
Pixels pixelsOf(const std::vector<host::MarkerSpan>& spans) {
    Pixels pixels;
    for (const host::MarkerSpan& span : spans) {
        for (int x = span.x0; x < span.x1; ++x) pixels.insert({x, span.y});
    }
    return pixels;
}

struct Size {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Size& s, std::ostream* out) { *out << s.name; }

class ReadingMarker : public testing::TestWithParam<Size> {};

TEST_P(ReadingMarker, IsASolidTriangleAtTheLeftEdgeAtTheCentre) {
    const Size& s = GetParam();
    const auto spans = host::markerSpans(s.width, s.height, false, false);
    // front() and back() below need at least one span, so the test stops here if there is none.
    ASSERT_FALSE(spans.empty());
    // Rows one after another, centred: the first and last lie as far from
    // the picture's centre.
    EXPECT_EQ(spans.front().y + spans.back().y, s.height - 1);
    int widest = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const host::MarkerSpan& span = spans[i];
        EXPECT_EQ(span.x0, 0) << "row " << span.y;
        EXPECT_GT(span.x1, 0);
        EXPECT_LE(span.x1, s.width);
        EXPECT_GE(span.y, 0);
        EXPECT_LT(span.y, s.height);
        // Widening to the centre and narrowing after it: a triangle, no holes.
        if (i > 0) {
            EXPECT_EQ(span.y, spans[i - 1].y + 1);
            // The row's centre, y + 0.5, is compared with half the height, both doubled to stay in
            // integers. At height 31 row 15 gives 31 and still belongs to the widening half; row
            // 16 gives 33 and may not be wider than row 15.
            if (2 * span.y + 1 <= s.height) {
                EXPECT_GE(span.x1, spans[i - 1].x1);
            } else {
                EXPECT_LE(span.x1, spans[i - 1].x1);
            }
        }
        widest = std::max(widest, span.x1);
    }
    // Small: a twentieth of the picture high (four units at least), three
    // quarters of that wide.
    const double expectedHeight = std::min(std::max(4.0, s.height / 20.0), 1.0 * s.height);
    EXPECT_NEAR(static_cast<double>(spans.size()), expectedHeight, 2.0);
    EXPECT_NEAR(widest, std::min(0.75 * expectedHeight, 1.0 * s.width), 1.5);
}

TEST_P(ReadingMarker, TurnsWithThePicturePixelForPixel) {
    const Size& s = GetParam();
    const Pixels plain = pixelsOf(host::markerSpans(s.width, s.height, false, false));
    for (const bool mirror : {false, true}) {
        for (const bool flip : {false, true}) {
            Pixels turned;
            for (const auto& [x, y] : plain) {
                // Pixel indices turn about width - 1 and height - 1: at a width of 5, column 0
                // becomes 4 and the middle column 2 stays.
                turned.insert({mirror ? s.width - 1 - x : x, flip ? s.height - 1 - y : y});
            }
            const auto spans = host::markerSpans(s.width, s.height, mirror, flip);
            EXPECT_EQ(pixelsOf(spans), turned) << "mirror " << mirror << ", flip " << flip;
            // The set above hides the order, so this checks it: rows run from top to bottom, one
            // span to a row, even when flipped.
            for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LT(spans[i - 1].y, spans[i].y);
        }
    }
}

TEST_P(ReadingMarker, TriangleCornersMatchTheRaster) {
    const Size& s = GetParam();
    for (const bool mirror : {false, true}) {
        for (const bool flip : {false, true}) {
            const auto corners = host::markerTriangle(s.width, s.height, mirror, flip);
            // Corners 0 and 1 are the side that lies on the picture's edge, corner 2 is the tip.
            // These are continuous coordinates, so the mirrored edge is at the width itself, not
            // at width - 1.
            const double edge = mirror ? s.width : 0;
            EXPECT_EQ(corners[0].x, edge);
            EXPECT_EQ(corners[1].x, edge);
            EXPECT_DOUBLE_EQ(corners[2].y, s.height / 2.0);
            EXPECT_DOUBLE_EQ((corners[0].y + corners[1].y) / 2, s.height / 2.0);
            // Every pixel of the raster has its centre inside the triangle's box.
            for (const host::MarkerSpan& span : host::markerSpans(s.width, s.height, mirror, flip)) {
                EXPECT_GE(span.y + 0.5, std::min(corners[0].y, corners[1].y));
                EXPECT_LE(span.y + 0.5, std::max(corners[0].y, corners[1].y));
                const double tipDistance = std::abs(corners[2].x - edge);
                // How far the row reaches from the edge. Less 0.5 this is the centre of its
                // outermost pixel, which may not lie beyond the tip.
                const double far = mirror ? s.width - span.x0 : span.x1;
                EXPECT_LE(far - 0.5, tipDistance);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReadingMarker,
                         testing::Values(Size{"vga_framebuffer", 640, 480}, Size{"full_hd_picture", 1440, 1080},
                                         Size{"braille_dots_of_80_by_25", 160, 100}, Size{"sixel_image", 1000, 750},
                                         Size{"odd_sizes", 41, 31}, Size{"tiny", 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// One side that is zero or negative is enough to give no rows, whatever the other side or the
// turning.
TEST(ReadingMarker, AnEmptyPictureHasNone) {
    EXPECT_TRUE(host::markerSpans(0, 0, false, false).empty());
    EXPECT_TRUE(host::markerSpans(10, 0, true, true).empty());
    EXPECT_TRUE(host::markerSpans(-4, 30, false, false).empty());
}

struct CellCase {
    const char* name;
    int columns;
    int rows;
    bool mirror;
    bool flip;
    host::MarkerCell expected;
};

void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class MarkerCellCase : public testing::TestWithParam<CellCase> {};

TEST_P(MarkerCellCase, StandsAtTheEdgeOfTheCentreRow) {
    const CellCase& c = GetParam();
    const host::MarkerCell cell = host::markerCell(c.columns, c.rows, c.mirror, c.flip);
    EXPECT_EQ(cell.row, c.expected.row);
    EXPECT_EQ(cell.column, c.expected.column);
    EXPECT_EQ(cell.character, c.expected.character);
}

// A flip turns row r into rows - 1 - r: 25 rows keep row 12, while 24 rows go from 12 to 11. A
// mirror moves the cell from column 0 to the last column and swaps the arrow for the one pointing
// left. An empty grid still answers row 0 and column 0, not a negative place.
INSTANTIATE_TEST_SUITE_P(
    Grids, MarkerCellCase,
    testing::Values(CellCase{"plain", 80, 25, false, false, {12, 0, U'\u25B6'}},
                    CellCase{"mirrored_at_the_right_pointing_left", 80, 25, true, false, {12, 79, U'\u25C0'}},
                    CellCase{"flipped_odd_rows_keep_the_centre", 80, 25, false, true, {12, 0, U'\u25B6'}},
                    CellCase{"flipped_even_rows_turn_the_row", 100, 24, false, true, {11, 0, U'\u25B6'}},
                    CellCase{"both", 100, 24, true, true, {11, 99, U'\u25C0'}},
                    CellCase{"no_grid", 0, 0, false, false, {0, 0, U'\u25B6'}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the picture and the marker go: beside each other in the black the
// output leaves, the picture narrower when there is none, and over the
// columns Hercules leaves free right of its letters.
struct PlaceCase {
    const char* name;
    int width;
    int height;
    // At 720 the picture counts as Hercules and the marker goes over its free columns; at 640 it
    // needs room beside the picture.
    int framebufferWidth;
    bool mirror;
    host::MarkerBox picture;
    host::MarkerBox area;
    // The two kinds of picture are opposites here: unmirrored, the marker stands left of a 640
    // picture but at the right on Hercules. Mirroring swaps both.
    bool atRight;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class MarkedPictureCase : public testing::TestWithParam<PlaceCase> {};

TEST_P(MarkedPictureCase, PlacesThePictureAndTheMarkersArea) {
    const PlaceCase& c = GetParam();
    const host::MarkedPicture marked = host::markedPicture(c.width, c.height, c.framebufferWidth, c.mirror);
    const auto same = [](const host::MarkerBox& a, const host::MarkerBox& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    EXPECT_TRUE(same(marked.picture, c.picture))
        << marked.picture.x << "," << marked.picture.y << " " << marked.picture.width << "x" << marked.picture.height;
    EXPECT_TRUE(same(marked.area, c.area))
        << marked.area.x << "," << marked.area.y << " " << marked.area.width << "x" << marked.area.height;
    EXPECT_EQ(marked.atRight, c.atRight);
    // Whatever the case: inside the output, at the picture's middle, and off the picture unless on Hercules's free
    // columns.
    const auto spans = host::markerSpansOf(marked, false);
    ASSERT_FALSE(spans.empty());
    // First and last row add up to twice the middle. A picture at y 8 with 524 rows gives 16 + 524
    // - 1 = 539, the same as its own rows 8 and 531.
    EXPECT_EQ(spans.front().y + spans.back().y, 2 * marked.picture.y + marked.picture.height - 1);
    const bool hercules = c.framebufferWidth == 720;
    // Columns 659 to 719 of the 720 are free, which makes 61, and mirrored they are the first 61.
    // Both bounds are scaled to the width at which the picture is shown.
    const int freeFrom = marked.picture.x + (c.mirror ? 0 : marked.picture.width * 659 / 720);
    const int freeTo = marked.picture.x + (c.mirror ? marked.picture.width * 61 / 720 : marked.picture.width);
    for (const host::MarkerSpan& span : spans) {
        EXPECT_GE(span.x0, 0);
        EXPECT_LE(span.x1, c.width);
        if (hercules) {
            EXPECT_GE(span.x0, freeFrom);
            EXPECT_LE(span.x1, freeTo);
        } else {
            // A column to spare between the marker and the picture.
            EXPECT_TRUE(span.x1 < marked.picture.x || span.x0 > marked.picture.x + marked.picture.width)
                << "row " << span.y;
        }
    }
}

// Boxes are x, y, width and height. The area is the picture plus a strip on the marker's side: at
// 1920 by 1080 the marker is about 41 wide, one column is spare, and 240 - 42 = 198 is where the
// area starts. At 720 by 540 there is no black to use, so the picture shrinks to 698 and leaves 21
// for the strip.
INSTANTIATE_TEST_SUITE_P(
    Outputs, MarkedPictureCase,
    testing::Values(
        PlaceCase{"window_of_the_base_size_shrinks_the_picture",
                  720,
                  540,
                  640,
                  false,
                  {21, 8, 698, 524},
                  {0, 8, 719, 524},
                  false},
        PlaceCase{"mirrored_the_strip_goes_right", 720, 540, 640, true, {0, 8, 698, 524}, {0, 8, 719, 524}, true},
        PlaceCase{"full_screen_keeps_the_picture_and_uses_the_black",
                  1920,
                  1080,
                  640,
                  false,
                  {240, 0, 1440, 1080},
                  {198, 0, 1482, 1080},
                  false},
        PlaceCase{"full_screen_mirrored", 1920, 1080, 640, true, {240, 0, 1440, 1080}, {240, 0, 1482, 1080}, true},
        PlaceCase{"tall_output", 800, 1000, 640, false, {23, 208, 777, 583}, {0, 208, 800, 583}, false},
        PlaceCase{"hercules_in_its_free_columns", 720, 540, 720, false, {0, 0, 720, 540}, {0, 0, 720, 540}, true},
        PlaceCase{"hercules_mirrored_at_the_left", 720, 540, 720, true, {0, 0, 720, 540}, {0, 0, 720, 540}, false},
        PlaceCase{"small_with_room_beside", 160, 100, 640, false, {13, 0, 133, 100}, {8, 0, 138, 100}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The result for an empty output can still be passed on to markerSpansOf, which then gives no
// rows.
TEST(MarkedPicture, AnEmptyOutputHasNoPicture) {
    const host::MarkedPicture marked = host::markedPicture(0, 0, 640, false);
    EXPECT_EQ(marked.picture.width, 0);
    EXPECT_TRUE(host::markerSpansOf(marked, false).empty());
}

}  // namespace
