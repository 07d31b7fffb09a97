// The sixel pictures as a real terminal shows them: xterm started as a VT340
// (the sixel terminal it emulates) on a virtual X display prints what the
// sixel picture sends for a rolled display of the real program, and its
// window, photographed with ImageMagick's import, holds every pixel of the
// headless picture scaled to its cells, turned as asked, strokes solid. And
// the real program itself in such an xterm: it finds the sixel graphics by
// asking, and shows its rolled display the same way.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "e2e/display_fixture.h"
#include "e2e/paused_roll.h"
#include "host/terminal/marker_overlay.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/sixel_picture.h"
#include "host/common/pbm.h"
#include "support/process_usage.h"
#include "support/tape_run.h"
#include "support/tmux_session.h"
#include "support/x_photograph.h"
#include "support/xvfb_session.h"

namespace {

using namespace std::chrono_literals;
using host::Bitmap;

constexpr int columns = 80;
constexpr int rows = 24;  // a height-bound picture: it would reach the last row

// The rolling display of the real program with the shipped font, paused
// while its fourth line rises.
Bitmap rolledPicture() {
    test::TempDir dir;
    dir.write("SETUP.DAT", display_test::setupFile(2, 0, 0));
    std::string tape = "key F2\n";
    for (int i = 0; i < 70; ++i) tape += "key Ins\n";
    tape += "key Space\npicture p.pbm\nkey Esc\n";
    const std::vector<std::string> script{"Four score and seven years ago", "our fathers brought forth on",
                                          "this continent, a new nation,", "conceived in Liberty, and"};
    const auto result = display_test::runScript(dir, {script, 11, {}, {SCRIPTROLLER_SOURCE_DATA_DIR}}, tape);
    EXPECT_EQ(result.status, 0) << result.diagnostics;
    return host::parsePbm(dir.read("p.pbm")).value();
}

// Ends the program in an xterm by the signal it handles, waits for it, then
// for xterm: ended with xterm alone, the program would save the script on the
// hang-up while its folder is being removed.
void endProgramIn(test::ChildProcess& xterm) {
    std::vector<std::string> descendants;
    std::vector<std::string> pending{std::to_string(xterm.pid())};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        for (const std::string& child : test::childrenOf(next)) {
            descendants.push_back(child);
            pending.push_back(child);
        }
    }
    for (const std::string& pid : descendants) ::kill(std::stoi(pid), SIGTERM);
    test::eventually(
        [&] {
            return std::all_of(descendants.begin(), descendants.end(),
                               [](const auto& pid) { return test::processEnded(pid); });
        },
        20.0);
    xterm.signal(SIGTERM);
    xterm.waitForExit(20);
}

// xterm as a VT340 on a virtual display: finding its window and its cells,
// and photographing it until it shows a picture.
class XtermOnXvfb : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xterm", "xdotool", "import"}) {
            if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        // A full HD screen: an xterm as large as a prompter's, full screen.
        xvfb_ = std::make_unique<test::XvfbSession>("1920x1080x24");
        if (!xvfb_->ok()) GTEST_SKIP() << "no virtual display: " << xvfb_->why();
    }

    std::optional<std::string> x(const std::string& command) { return test::runWithDisplay(xvfb_->display(), command); }

    // The arguments that start xterm as a VT340 of the given rows, titled,
    // in its own fixed font or in the font given (fontconfig's name and size).
    std::vector<std::string> xtermCommand(const std::string& title, int terminalRows, const std::string& run,
                                          int terminalColumns = columns, const std::string& font = {},
                                          int fontSize = 0) const {
        std::vector<std::string> command{"xterm", "-ti", "vt340", "-T", title};
        if (font.empty()) {
            command.insert(command.end(), {"-fa", "", "-fn", "fixed"});
        } else {
            command.insert(command.end(), {"-fa", font, "-fs", std::to_string(fontSize)});
        }
        command.insert(command.end(),
                       {"-geometry", std::to_string(terminalColumns) + "x" + std::to_string(terminalRows) + "+0+0",
                        "-bg", "black", "-fg", "white", "-b", "0", "-bw", "0", "+sb", "-e", "sh", "-c", run});
        return command;
    }

    // Finds the window of that title and the size of its cells.
    void findWindow(const std::string& title, int terminalRows, int terminalColumns = columns) {
        const auto found = x("timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$'");
        ASSERT_TRUE(found) << "xterm did not appear";
        window_ = found->substr(0, found->find('\n'));
        const auto geometry = x("xdotool getwindowgeometry --shell " + window_);
        ASSERT_TRUE(geometry);
        cellWidth_ = std::stoi(geometry->substr(geometry->find("WIDTH=") + 6)) / terminalColumns;
        cellHeight_ = std::stoi(geometry->substr(geometry->find("HEIGHT=") + 7)) / terminalRows;
        ASSERT_GT(cellWidth_, 0);
        ASSERT_GT(cellHeight_, 0);
    }

    // Photographs the window until the area shows the picture, for up to
    // `attempts` photographs: "" when it does, else where it last differed.
    std::string differenceShown(const Bitmap& expected, const host::terminal::PixelArea& area, int attempts) {
        std::string difference = "no photograph";
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const auto ppm = x("timeout 10 import -window " + window_ + " -depth 8 ppm:-");
            const auto image = ppm ? test::parsePpm(*ppm) : std::nullopt;
            if (image) {
                difference = firstDifference(*image, expected, area);
                if (difference.empty()) return difference;
            }
            std::this_thread::sleep_for(100ms);
        }
        return difference;
    }

    std::string firstDifference(const test::RgbImage& image, const Bitmap& expected,
                                const host::terminal::PixelArea& area) const {
        return test::firstPictureDifference(image, expected, area.leftCell * cellWidth_, area.topCell * cellHeight_);
    }

    std::unique_ptr<test::XvfbSession> xvfb_;
    std::string window_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
};

class SixelInXterm : public XtermOnXvfb {
protected:
    void SetUp() override {
        XtermOnXvfb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // xterm waits for the picture to be written, prints it and stays.
        xterm_ = std::make_unique<test::ChildProcess>(
            xtermCommand("sixel-picture", rows, "while [ ! -f go ]; do sleep 0.05; done; cat picture.six; sleep 600"),
            dir_.path(), std::map<std::string, std::string>{{"DISPLAY", xvfb_->display()}});
        findWindow("sixel-picture", rows);
    }

    void show(const std::string& bytes) {
        dir_.write("picture.six", bytes);
        dir_.write("go", "");
    }

    void expectShown(const Bitmap& expected, const host::terminal::PixelArea& area) {
        const std::string difference = differenceShown(expected, area, 50);
        if (!difference.empty()) FAIL() << "xterm differs from the picture at " << difference;
    }

    test::TempDir dir_;
    std::unique_ptr<test::ChildProcess> xterm_;
};

TEST_F(SixelInXterm, ShowsTheRolledDisplayPixelForPixel) {
    const Bitmap picture = rolledPicture();
    const auto area = host::terminal::sixelPixelArea(columns, rows, cellWidth_, cellHeight_);
    ASSERT_GT(area.heightPx, 0);
    const Bitmap scaled = host::terminal::scaledPicture(picture, area.widthPx, area.heightPx, false, false);
    host::terminal::SixelPicture sixel;
    // The cursor hidden, the screen cleared, then the picture.
    show("\x1b[?25l\x1b[2J" + sixel.update(scaled, area.leftCell, area.topCell, cellHeight_));
    expectShown(scaled, area);
}

TEST_F(SixelInXterm, ShowsItTurnedAndThenOnlyWhatChanged) {
    const Bitmap picture = rolledPicture();
    const auto area = host::terminal::sixelPixelArea(columns, rows, cellWidth_, cellHeight_);
    const Bitmap turned = host::terminal::scaledPicture(picture, area.widthPx, area.heightPx, true, true);
    host::terminal::SixelPicture sixel;
    std::string bytes = "\x1b[?25l\x1b[2J" + sixel.update(turned, area.leftCell, area.topCell, cellHeight_);
    // A band of rows cleared in the middle: only those cell rows go again.
    Bitmap changed = turned;
    const int from = area.heightPx / 2;
    std::fill(changed.bits.begin() + static_cast<std::ptrdiff_t>(from) * changed.bytesPerRow,
              changed.bits.begin() + static_cast<std::ptrdiff_t>(from + 9) * changed.bytesPerRow, 0);
    const std::string update = sixel.update(changed, area.leftCell, area.topCell, cellHeight_);
    EXPECT_LT(update.size(), bytes.size() / 4) << "the whole picture went again";
    show(bytes + update);
    expectShown(changed, area);
}

// The program in the same xterm, typed at by its own tape: the display
// rolls a script, pauses at a band the tape decides, and stands.
struct ProgramCase {
    const char* name;
    std::vector<std::string> options;
    bool mirror;
    bool flip;
    bool marker;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class ProgramInSixelXterm : public XtermOnXvfb, public testing::WithParamInterface<ProgramCase> {};

using display_test::PausedRoll;
using display_test::pausedRoll;

TEST_P(ProgramInSixelXterm, ShowsTheRolledDisplayPixelForPixelAtTheCellScale) {
    const ProgramCase& c = GetParam();
    constexpr int programRows = 25;  // the least the program runs in
    const PausedRoll roll = pausedRoll();
    ASSERT_GT(roll.picture.width, 0);
    const std::string& setup = roll.setup;
    const std::string& tape = roll.tape;
    const Bitmap& picture = roll.picture;

    test::TempDir dir;
    dir.write("SETUP.DAT", setup);
    dir.write("roll.tape", tape + "wait 600000\n");
    std::string command = std::string(SCRIPTROLLER_BINARY) + " --terminal --tape roll.tape";
    for (const std::string& option : c.options) command += " " + option;
    test::ChildProcess xterm(xtermCommand("program-sixel", programRows, command), dir.path(),
                             {{"DISPLAY", xvfb_->display()}});
    findWindow("program-sixel", programRows);
    if (HasFatalFailure()) return;
    const auto area = host::terminal::sixelPixelArea(columns, programRows, cellWidth_, cellHeight_);
    ASSERT_GT(area.heightPx, 0);
    const Bitmap expected =
        c.marker ? host::terminal::pictureWithMarker(picture, area.widthPx, area.heightPx, c.mirror, c.flip)
                 : host::terminal::scaledPicture(picture, area.widthPx, area.heightPx, c.mirror, c.flip);

    const std::string difference = differenceShown(expected, area, 300);
    EXPECT_EQ(difference, "") << "xterm differs from the headless picture";
    endProgramIn(xterm);
}

INSTANTIATE_TEST_SUITE_P(Turns, ProgramInSixelXterm,
                         testing::Values(ProgramCase{"as_is", {}, false, false, false},
                                         ProgramCase{"mirrored_and_flipped", {"--mirror", "--flip"}, true, true, false},
                                         ProgramCase{"with_the_marker", {"--marker"}, false, false, true},
                                         ProgramCase{
                                             "with_the_marker_mirrored", {"--marker", "--mirror"}, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program in xterms of every size up to full screen and of two fonts:
// the picture is never larger than xterm's largest sixel graphic (which the
// program asks for; 1000 x 1000 as Debian's xterm comes), so it shows, the
// largest 4:3 picture within both the cells and that limit, centred.
struct SizeCase {
    const char* name;
    int columns;
    int rows;
    const char* font;
    int fontSize;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class ProgramInXtermOfEverySize : public XtermOnXvfb, public testing::WithParamInterface<SizeCase> {};

TEST_P(ProgramInXtermOfEverySize, ShowsTheWholePictureWithinTheLargestGraphic) {
    const SizeCase& c = GetParam();
    const auto fonts = test::runWithDisplay(xvfb_->display(), std::string("fc-list ':family=") + c.font + "' family");
    if (!fonts || fonts->empty()) GTEST_SKIP() << c.font << " is not installed";
    const PausedRoll roll = pausedRoll();
    ASSERT_GT(roll.picture.width, 0);
    test::TempDir dir;
    dir.write("SETUP.DAT", roll.setup);
    dir.write("roll.tape", roll.tape + "wait 600000\n");
    const std::string command = std::string(SCRIPTROLLER_BINARY) + " --terminal --tape roll.tape";
    test::ChildProcess xterm(xtermCommand("program-size", c.rows, command, c.columns, c.font, c.fontSize), dir.path(),
                             {{"DISPLAY", xvfb_->display()}});
    findWindow("program-size", c.rows, c.columns);
    if (HasFatalFailure()) return;
    const auto area = host::terminal::sixelPixelArea(c.columns, c.rows, cellWidth_, cellHeight_, {1000, 1000});
    ASSERT_GT(area.heightPx, 0);
    EXPECT_LE(area.widthPx, 1000);
    EXPECT_LE(area.heightPx, 1000);
    const Bitmap expected = host::terminal::scaledPicture(roll.picture, area.widthPx, area.heightPx, false, false);
    EXPECT_EQ(differenceShown(expected, area, 300), "") << "xterm differs from the headless picture";
    endProgramIn(xterm);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramInXtermOfEverySize,
                         testing::Values(SizeCase{"dejavu_80x25", 80, 25, "DejaVu Sans Mono", 12},
                                         SizeCase{"dejavu_160x48", 160, 48, "DejaVu Sans Mono", 12},
                                         SizeCase{"dejavu_full_screen", 192, 54, "DejaVu Sans Mono", 12},
                                         SizeCase{"noto_120x40", 120, 40, "Noto Mono", 12},
                                         SizeCase{"noto_full_screen", 192, 51, "Noto Mono", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
