#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/display_fixture.h"
#include "host/common/glide.h"
#include "machine/machine.h"
#include "machine/screen_view.h"

// The glide computed from what the machine notes of the real display engine,
// sampled at a 60 Hz monitor's frames on the virtual clock: the picture
// moves on every frame by about the same number of pixels, never moves back,
// lags the framebuffer by at most one step and stands exactly when the
// display stands.
namespace {

using display_test::Kind;

constexpr std::int64_t frameNs = 1'000'000'000 / 60;

struct Frame {
    std::int64_t atNs;
    std::uint64_t steps;
    int stepRows;
    int shiftPx;
    bool stands;
    std::int64_t periodNs;
    std::int64_t lastStepNs;
};

struct GlideCase {
    const char* name;
    Kind kind;
    std::vector<std::string> options;
    int drawSize;
    int smoothing;
    int delay;
};

void PrintTo(const GlideCase& c, std::ostream* out) { *out << c.name; }

int pictureHeight(Kind kind) {
    return kind == Kind::Vga ? 480 : kind == Kind::Ega ? 350 : kind == Kind::Cga ? 200 : 348;
}

struct Sampled {
    std::vector<Frame> frames;
    std::vector<std::int64_t> copies;  // when each step moved the picture
};

Sampled sample(const GlideCase& c, double scale, int lines, const std::string& tape) {
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    dir.write("SETUP.DAT", display_test::setupFile(c.drawSize, c.smoothing, c.delay));
    std::vector<std::string> rows;
    for (int i = 0; i < lines; ++i) rows.push_back("glide line " + std::to_string(i));
    Sampled out;
    host::GlideState state;
    std::int64_t nextFrame = 0;
    std::uint64_t steps = 0;
    auto watch = [&](const machine::Machine& machine, std::int64_t fromNs, std::int64_t toNs) {
        const machine::ScrollTimeline& timeline = machine.scrollTimeline();
        if (timeline.steps != steps) {
            steps = timeline.steps;
            if (steps > 0) out.copies.push_back(timeline.last.atNs);
        }
        const bool graphics = machine::currentScreen(machine).kind == machine::ScreenKind::Graphics;
        if (nextFrame < fromNs) nextFrame = (fromNs + frameNs - 1) / frameNs * frameNs;
        for (; nextFrame < toNs; nextFrame += frameNs) {
            const int shift = host::nextGlideShift(state, timeline, nextFrame, graphics, scale);
            out.frames.push_back({nextFrame, timeline.steps, timeline.last.rows, shift,
                                  !graphics || host::displayStands(timeline), host::expectedStepPeriodNs(timeline),
                                  timeline.last.atNs});
        }
    };
    const auto result = display_test::runScript(dir, {rows, 11, c.options, {}}, tape, watch);
    EXPECT_EQ(result.status, 0) << result.diagnostics;
    return out;
}

// Long enough to roll the lines and stand at the end for a second.
std::string rollTape(const GlideCase& c, int lines) {
    const int perLine = display_test::bandsPerLine(c.kind, c.drawSize);
    const int smoothings = c.kind == Kind::Hercules ? perLine : 1;
    const std::int64_t lineNs = perLine * (display_test::delayNs(c.kind, c.delay) + display_test::copyNs(c.kind)) +
                                smoothings * display_test::delayNs(c.kind, c.smoothing);
    return "key F2\nwait " + std::to_string(lines * lineNs / 1'000'000 + 1000) + "\nkey Esc\n";
}

class Glide : public testing::TestWithParam<GlideCase> {};

TEST_P(Glide, MovesEveryFrameAndLagsAtMostAStep) {
    const GlideCase& c = GetParam();
    const double scale = 1080.0 / pictureHeight(c.kind);
    const int lines = 4;
    const Sampled run = sample(c, scale, lines, rollTape(c, lines));
    ASSERT_FALSE(run.frames.empty());
    ASSERT_GT(run.copies.size(), 10u);

    const int perLine = display_test::bandsPerLine(c.kind, c.drawSize);
    const int stepRows = c.kind == Kind::Cga ? 2 : c.kind == Kind::Hercules ? 4 : c.drawSize;
    const int stepPx = static_cast<int>(std::floor(stepRows * scale));
    const std::int64_t fastestStep = display_test::delayNs(c.kind, c.delay) + display_test::copyNs(c.kind);
    const int mostPerFrame = static_cast<int>(std::ceil(stepRows * scale * frameNs / fastestStep)) + 1;
    // The pattern of the smoothing wait is learnt over the first two lines.
    const std::uint64_t steadyFrom = static_cast<std::uint64_t>(2 * perLine + 1);
    const std::uint64_t lastStep = static_cast<std::uint64_t>(lines * perLine);

    double previousPosition = -1;
    int steadyFrames = 0;
    for (const Frame& f : run.frames) {
        SCOPED_TRACE("frame at " + std::to_string(f.atNs / 1000) + " us, step " + std::to_string(f.steps));
        ASSERT_GE(f.shiftPx, 0);
        ASSERT_LE(f.shiftPx, stepPx);
        if (f.stands) {
            ASSERT_EQ(f.shiftPx, 0);
        }
        if (f.steps == 0) continue;
        ASSERT_EQ(f.stepRows, stepRows);
        // How far up the picture has come, in screen pixels.
        const double position = f.steps * stepRows * scale - f.shiftPx;
        if (previousPosition >= 0) {
            ASSERT_GE(position, previousPosition - 1) << "the picture moved back";
            if (f.steps > steadyFrom && f.steps < lastStep && !f.stands) {
                ++steadyFrames;
                EXPECT_LE(position - previousPosition, mostPerFrame);
                // At a speed of a pixel a frame or more it moves on every frame.
                if (stepRows * scale * frameNs / fastestStep >= 1.5) {
                    EXPECT_GT(position - previousPosition, 0);
                }
            }
        }
        previousPosition = position;
    }
    EXPECT_GT(steadyFrames, 0);
    // At the end of the text the picture stands exactly as the framebuffer.
    EXPECT_TRUE(run.frames.back().stands);
    EXPECT_EQ(run.frames.back().shiftPx, 0);
}

TEST_P(Glide, ForeseesEachStepExactly) {
    const GlideCase& c = GetParam();
    const Sampled run = sample(c, 1.0, 4, rollTape(c, 4));
    const int perLine = display_test::bandsPerLine(c.kind, c.drawSize);
    // From the third line on, the period foreseen at a step's first frame is
    // the time to the next step, but for the polls of the virtual clock.
    std::size_t checked = 0;
    for (const Frame& f : run.frames) {
        if (f.steps <= static_cast<std::uint64_t>(2 * perLine) || f.steps >= run.copies.size()) continue;
        if (f.atNs - f.lastStepNs >= frameNs) continue;  // not the step's first frame
        const std::int64_t actual = run.copies[f.steps] - run.copies[f.steps - 1];
        EXPECT_NEAR(static_cast<double>(f.periodNs), static_cast<double>(actual), 3 * display_test::pollNs)
            << "step " << f.steps;
        ++checked;
    }
    EXPECT_GT(checked, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    DrawSizesAndSpeeds, Glide,
    testing::Values(
        GlideCase{"vga_size1_delay0", Kind::Vga, {}, 1, 10, 0}, GlideCase{"vga_size2_delay0", Kind::Vga, {}, 2, 10, 0},
        GlideCase{"vga_size2_delay5", Kind::Vga, {}, 2, 10, 5},
        GlideCase{"vga_size2_delay120", Kind::Vga, {}, 2, 10, 120},
        GlideCase{"vga_size2_delay500", Kind::Vga, {}, 2, 0, 500},
        GlideCase{"vga_size3_delay50", Kind::Vga, {}, 3, 25, 50},
        GlideCase{"ega_size1_delay50", Kind::Ega, {"--adapter", "ega"}, 1, 10, 50},
        GlideCase{"ega_size3_delay250", Kind::Ega, {"--adapter", "ega"}, 3, 10, 250},
        GlideCase{"cga_delay20", Kind::Cga, {"--adapter", "cga"}, 2, 10, 20},
        GlideCase{"hercules_smoothing_each_band", Kind::Hercules, {"--adapter", "hercules", "--", "h"}, 4, 5, 80}),
    [](const auto& info) { return std::string(info.param.name); });

// A pause stands at once and exactly; so does every frame in the editor.
TEST(GlideStands, InAPauseAndInTheEditor) {
    const GlideCase c{"pause", Kind::Vga, {}, 2, 10, 120};
    std::string tape = "key F2\n";
    for (int i = 0; i < 30; ++i) tape += "key Ins\n";
    tape += "key Space\nwait 3000\nkey x\nwait 2000\nkey Esc\nwait 1000\n";
    const Sampled run = sample(c, 2.25, 10, tape);
    int pausedFrames = 0;
    bool sawGlide = false;
    for (const Frame& f : run.frames) {
        if (f.stands) {
            EXPECT_EQ(f.shiftPx, 0);
            ++pausedFrames;
        }
        sawGlide = sawGlide || f.shiftPx > 0;
    }
    // Three seconds of pause and one of the editor, at 60 frames a second.
    EXPECT_GE(pausedFrames, 4 * 60 - 2);
    EXPECT_TRUE(sawGlide);
}

}  // namespace
