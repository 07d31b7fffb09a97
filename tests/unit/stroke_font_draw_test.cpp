/*
 * Draws single glyph rows on an emulated screen and compares the lit pixels with a list of
 * expected x positions. The helper store puts three runs into a fresh font, while range and join
 * build the expected list in rising order. The table of cases runs on both VGA and Hercules, which
 * differ in screen size and colour value; clipping at the left edge has its own test on VGA. The
 * graphics mode is set before drawing, because the pixels are read back from that screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "display/stroke_font.h"
#include "machine/screen_view.h"
#include "services/graphics.h"
#include "unit/stroke_font_fixture.h"

namespace {

using display::StrokeFont;

// Offsets from x0 with both ends included, so 0 to 5 lights six pixels. An end of 0 marks an
// unused run, even if its start is not 0.
struct Run {
    int startX;
    int endX;
};

struct DrawCase {
    const char* name;
    int glyph;
    int row;
    std::array<Run, 3> runs;  // stored for glyph 33 ('A'), row 7
    int x0;
    std::vector<int> setPixels;  // on pixel row 100
};

void store(StrokeFont& font, int glyph, int row, const std::array<Run, 3>& runs) {
    for (int k = 0; k < 3; ++k) {
        // The font is six planes of 43 rows by 95 glyphs, with the starts of run k in plane 2k and
        // its ends in plane 2k + 1. For glyph 33, row 7 and run 1 the start is at 33 + 95 * (7 +
        // 86) = 8868 and the end, one plane of 4085 values later, at 12953.
        font.values[static_cast<std::size_t>(glyph + 95 * (row + 43 * 2 * k))] =
            static_cast<std::int16_t>(runs[k].startX);
        font.values[static_cast<std::size_t>(glyph + 95 * (row + 43 * (2 * k + 1)))] =
            static_cast<std::int16_t>(runs[k].endX);
    }
}

std::vector<int> range(int from, int to) {
    std::vector<int> xs;
    for (int x = from; x <= to; ++x) xs.push_back(x);
    return xs;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

class DrawGlyphRow : public testing::TestWithParam<std::tuple<DrawCase, machine::Adapter>> {};

TEST_P(DrawGlyphRow, DrawsExactlyTheStoredRuns) {
    const auto& [c, adapter] = GetParam();
    stroke_font_test::Bench bench(adapter);
    program::Program& program = *bench.program;
    const bool hercules = adapter == machine::Adapter::Hercules;
    program.adapter = hercules ? services::AdapterKind::Hercules : services::AdapterKind::Vga;
    services::SetGraphicsMode(*bench.machine, program.adapter);
    StrokeFont font;
    store(font, 33, 7, c.runs);
    // Row 0 gets full-width runs on purpose: if it were drawn after all, the case for row 0 would
    // see twenty pixels instead of none.
    store(font, 33, 0, {{{0, 19}, {0, 19}, {0, 19}}});
    display::DrawGlyphRow(*bench.machine, program.adapter, font, c.glyph, c.row, static_cast<std::int16_t>(c.x0), 100,
                          hercules ? 1 : 15);
    std::vector<int> set;
    // The whole screen is scanned, so a stray pixel on another row fails the test too. Going left
    // to right keeps the collected positions in the same rising order as setPixels.
    for (int y = 0; y < (hercules ? 348 : 480); ++y) {
        for (int x = 0; x < (hercules ? 720 : 640); ++x) {
            if (!machine::visiblePixel(*bench.machine, x, y)) continue;
            EXPECT_EQ(y, 100) << "pixel at " << x << ", " << y;
            set.push_back(x);
        }
    }
    EXPECT_EQ(set, c.setPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DrawGlyphRow,
    testing::Combine(
        testing::Values(
            DrawCase{"start_0_end_5_is_six_pixels", 33, 7, {{{0, 5}, {0, 0}, {0, 0}}}, 40, range(40, 45)},
            DrawCase{"start_without_end_draws_nothing", 33, 7, {{{5, 0}, {0, 0}, {0, 0}}}, 40, {}},
            DrawCase{
                "three_runs", 33, 7, {{{1, 3}, {8, 8}, {15, 19}}}, 40, join(join(range(41, 43), {48}), range(55, 59))},
            DrawCase{"overlapping_runs", 33, 7, {{{2, 9}, {5, 12}, {0, 0}}}, 40, range(42, 52)},
            DrawCase{"ends_in_either_order", 33, 7, {{{9, 4}, {0, 0}, {0, 0}}}, 40, range(44, 49)},
            DrawCase{"row_0_never_draws", 33, 0, {{{0, 0}, {0, 0}, {0, 0}}}, 40, {}},
            DrawCase{"no_glyph_below_space", -1, 7, {{{0, 5}, {0, 0}, {0, 0}}}, 40, {}},
            DrawCase{"no_glyph_above_tilde", 95, 7, {{{0, 5}, {0, 0}, {0, 0}}}, 40, {}},
            DrawCase{"the_space_is_empty", 0, 7, {{{0, 5}, {0, 0}, {0, 0}}}, 40, {}}),
        testing::Values(machine::Adapter::Vga, machine::Adapter::Hercules)),
    [](const auto& info) {
        // The adapter suffix keeps the names unique, as each case runs once per adapter.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == machine::Adapter::Hercules ? "_hercules" : "_vga");
    });

TEST(DrawGlyphRowClip, ACellLeftOfTheScreenIsClippedOnTheColourAdapters) {
    stroke_font_test::Bench bench;
    services::SetGraphicsMode(*bench.machine, services::AdapterKind::Vga);
    StrokeFont font;
    store(font, 33, 7, {{{0, 5}, {0, 0}, {0, 0}}});
    // The run 0 to 5 from x0 = -2 covers -2 to 3, of which only 0 to 3 are on the screen. Nothing
    // may wrap round to the right edge of this row or another part of it.
    display::DrawGlyphRow(*bench.machine, services::AdapterKind::Vga, font, 33, 7, -2, 479, 15);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(machine::visiblePixel(*bench.machine, x, 479), x <= 3) << x;
}

}  // namespace
