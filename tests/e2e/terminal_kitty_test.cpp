// The kitty pictures as a real kitty terminal shows them: the real program
// in kitty on a virtual X display rolls a script and pauses while its
// fourth line rises; kitty's window, photographed, holds every pixel of the
// headless picture scaled to its cells, turned as asked, with the marker.
// While it rolled the strips were moved at every step and only those that
// came in sent, so the strips it shows at the pause stand where the moves
// put them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/paused_roll.h"
#include "host/terminal/marker_overlay.h"
#include "host/terminal/pixel_picture.h"
#include "support/tape_run.h"
#include "support/tmux_session.h"  // eventually, shellQuoted
#include "support/x_photograph.h"
#include "support/x_terminal.h"
#include "support/xvfb_session.h"

namespace {

using host::Bitmap;

constexpr int columns = 100;
constexpr int rows = 30;

struct KittyCase {
    const char* name;
    std::vector<std::string> options;
    bool mirror;
    bool flip;
    bool marker;
};

void PrintTo(const KittyCase& c, std::ostream* out) { *out << c.name; }

class ProgramInKitty : public testing::TestWithParam<KittyCase> {};

TEST_P(ProgramInKitty, ShowsTheRolledDisplayPixelForPixelAtTheCellScale) {
    const KittyCase& c = GetParam();
    for (const char* tool : {"kitty", "xdotool"}) {
        if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.why();
    const display_test::PausedRoll roll = display_test::pausedRoll();
    ASSERT_GT(roll.picture.width, 0);
    test::TempDir dir;
    dir.write("SETUP.DAT", roll.setup);
    dir.write("roll.tape", roll.tape + "wait 600000\n");
    std::string command = test::shellQuoted(SCRIPTROLLER_BINARY) + " --terminal --tape roll.tape";
    for (const std::string& option : c.options) command += " " + option;
    const test::XTerminal kitty(xvfb.display(), test::Emulator::Kitty, columns, rows, dir.path(), command);
    ASSERT_TRUE(kitty.ok()) << kitty.why();

    std::string difference = "no photograph";
    const bool shown = test::eventually(
        [&] {
            const auto image = kitty.photograph();
            if (!image || image->width < columns || image->height < rows) return false;
            const int cellWidth = image->width / columns;
            const int cellHeight = image->height / rows;
            const auto area = host::terminal::pixelArea(columns, rows, cellWidth, cellHeight);
            const Bitmap expected =
                c.marker
                    ? host::terminal::pictureWithMarker(roll.picture, area.widthPx, area.heightPx, c.mirror, c.flip)
                    : host::terminal::scaledPicture(roll.picture, area.widthPx, area.heightPx, c.mirror, c.flip);
            difference =
                test::firstPictureDifference(*image, expected, area.leftCell * cellWidth, area.topCell * cellHeight);
            return difference.empty();
        },
        30.0, 0.1);
    EXPECT_TRUE(shown) << "kitty differs from the headless picture at " << difference;
}

INSTANTIATE_TEST_SUITE_P(Turns, ProgramInKitty,
                         testing::Values(KittyCase{"as_is", {}, false, false, false},
                                         KittyCase{"mirrored_and_flipped", {"--mirror", "--flip"}, true, true, false},
                                         KittyCase{"with_the_marker", {"--marker"}, false, false, true},
                                         KittyCase{
                                             "with_the_marker_flipped", {"--marker", "--flip"}, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
