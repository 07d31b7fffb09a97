// Where the rolling display's lines stand at a band, and the band at which
// a line stands at the reading point: for every adapter and draw size the
// program produces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "display/display_session.h"
#include "display/roll_geometry.h"

namespace {

using display::RollPosition;
using services::AdapterKind;

struct GeometryCase {
    const char* name;
    AdapterKind adapter;
    std::int16_t drawSize;
    int height;
    int step;
};

void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

class RollGeometry : public testing::TestWithParam<GeometryCase> {};

// Of all the bands at which the line's letters cover the screen's middle
// row, the one chosen puts their middle nearest the screen's (the lower of
// two as near), and the line at the reading point there is the line.
TEST_P(RollGeometry, StandsTheLineAtTheMiddleAsNearAsTheStepAllows) {
    const GeometryCase& c = GetParam();
    const auto geometry = display::rollGeometry(display::bandLayoutFor(c.adapter, c.drawSize));
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->scrollRows, c.step);
    EXPECT_EQ(geometry->height, c.height);
    for (const int row : {11, 12, 40, 5010}) {
        const RollPosition chosen = display::positionWithRowAtReadingPoint(*geometry, row);
        EXPECT_EQ(display::rowAtReadingPoint(*geometry, chosen), row) << row;
        const double screenMiddle = (c.height - 1) / 2.0;
        auto distance = [&](RollPosition at) {
            return std::abs(display::lineTop(*geometry, at, row) + 20.5 - screenMiddle);
        };
        int chosenSteps = -1;
        double best = 1e9;
        int bestSteps = -1;
        for (int steps = 0; steps < 20 * geometry->bandsPerLine; ++steps) {
            const RollPosition at{row + steps / geometry->bandsPerLine, steps % geometry->bandsPerLine};
            if (at == chosen) chosenSteps = steps;
            if (distance(at) < best - 1e-9) {
                best = distance(at);
                bestSteps = steps;
            }
        }
        EXPECT_EQ(chosenSteps, bestSteps) << row;
        EXPECT_LE(best, c.step / 2.0 + 0.5) << row;
    }
}

// The line at the reading point moves on by one each time the roll has
// moved a whole line, and is the line being drawn only once the middle
// row lies in it.
TEST_P(RollGeometry, TheLineAtTheReadingPointFollowsTheRoll) {
    const GeometryCase& c = GetParam();
    const auto geometry = display::rollGeometry(display::bandLayoutFor(c.adapter, c.drawSize));
    ASSERT_TRUE(geometry);
    int previous = display::rowAtReadingPoint(*geometry, {100, 0});
    for (int steps = 1; steps < 10 * geometry->bandsPerLine; ++steps) {
        const RollPosition at{100 + steps / geometry->bandsPerLine, steps % geometry->bandsPerLine};
        const int row = display::rowAtReadingPoint(*geometry, at);
        EXPECT_TRUE(row == previous || row == previous + 1) << steps;
        const int top = display::lineTop(*geometry, at, row);
        EXPECT_LE(top, geometry->readingRow) << steps;
        EXPECT_GT(top + geometry->lineRows, geometry->readingRow) << steps;
        previous = row;
    }
}

INSTANTIATE_TEST_SUITE_P(Adapters, RollGeometry,
                         testing::Values(GeometryCase{"vga_size1", AdapterKind::Vga, 1, 480, 1},
                                         GeometryCase{"vga_size2", AdapterKind::Vga, 2, 480, 2},
                                         GeometryCase{"vga_size3", AdapterKind::Vga, 3, 480, 3},
                                         GeometryCase{"vga_size5", AdapterKind::Vga, 5, 480, 5},
                                         GeometryCase{"ega_size1", AdapterKind::Ega, 1, 350, 1},
                                         GeometryCase{"ega_size2", AdapterKind::Ega, 2, 350, 2},
                                         GeometryCase{"ega_size3", AdapterKind::Ega, 3, 350, 3},
                                         GeometryCase{"cga_size1", AdapterKind::Cga, 1, 200, 2},
                                         GeometryCase{"cga_size2", AdapterKind::Cga, 2, 200, 2},
                                         GeometryCase{"cga_size3", AdapterKind::Cga, 3, 200, 2},
                                         GeometryCase{"hercules_size4", AdapterKind::Hercules, 4, 348, 4},
                                         GeometryCase{"hercules_size2", AdapterKind::Hercules, 2, 348, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RollGeometryDrawSizes, ThatNeverFinishALineHaveNone) {
    EXPECT_FALSE(display::rollGeometry(display::bandLayoutFor(AdapterKind::Vga, 0)));
    EXPECT_FALSE(display::rollGeometry(display::bandLayoutFor(AdapterKind::Ega, -1)));
    EXPECT_TRUE(display::rollGeometry(display::bandLayoutFor(AdapterKind::Cga, 0)));
}

}  // namespace
