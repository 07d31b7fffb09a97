// The sixel pictures as a real terminal shows them: xterm started as a VT340
// (the sixel terminal it emulates) on a virtual X display prints what the
// sixel picture sends for a rolled display of the real program, and its
// window, photographed with ImageMagick's import, holds every pixel of the
// headless picture scaled to its cells, turned as asked, strokes solid. And
// the real program itself in such an xterm: it finds the sixel graphics by
// asking, and shows its rolled display the same way.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "e2e/display_fixture.h"
#include "host/terminal/marker_overlay.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/sixel_picture.h"
#include "host/common/pbm.h"
#include "support/tape_run.h"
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

// xterm as a VT340 on a virtual display: finding its window and its cells,
// and photographing it until it shows a picture.
class XtermOnXvfb : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xterm", "xdotool", "import"}) {
            if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        xvfb_ = std::make_unique<test::XvfbSession>();
        if (!xvfb_->ok()) GTEST_SKIP() << "no virtual display: " << xvfb_->why();
    }

    std::optional<std::string> x(const std::string& command) { return test::runWithDisplay(xvfb_->display(), command); }

    // The arguments that start xterm as a VT340 of the given rows, titled.
    std::vector<std::string> xtermCommand(const std::string& title, int terminalRows, const std::string& run) const {
        return {"xterm", "-ti",  "vt340", "-T", title, "-fa", "", "-fn", "fixed", "-geometry",
                std::to_string(columns) + "x" + std::to_string(terminalRows) + "+0+0",
                "-bg", "black", "-fg", "white", "-b", "0", "-bw", "0", "+sb", "-e", "sh", "-c", run};
    }

    // Finds the window of that title and the size of its cells.
    void findWindow(const std::string& title, int terminalRows) {
        const auto found = x("timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$'");
        ASSERT_TRUE(found) << "xterm did not appear";
        window_ = found->substr(0, found->find('\n'));
        const auto geometry = x("xdotool getwindowgeometry --shell " + window_);
        ASSERT_TRUE(geometry);
        cellWidth_ = std::stoi(geometry->substr(geometry->find("WIDTH=") + 6)) / columns;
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
        const int left = area.leftCell * cellWidth_;
        const int top = area.topCell * cellHeight_;
        if (image.width < left + expected.width || image.height < top + expected.height) return "the window size";
        int count = 0;
        std::string first;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                const bool white = (image.colour(left + x, top + y) & 0xFF) > 0x80;
                if (white == expected.pixel(x, y)) continue;
                if (count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        }
        return count == 0 ? "" : first + " (" + std::to_string(count) + " pixels)";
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
            xtermCommand("sixel-picture", rows,
                         "while [ ! -f go ]; do sleep 0.05; done; cat picture.six; sleep 600"),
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

TEST_P(ProgramInSixelXterm, ShowsTheRolledDisplayPixelForPixelAtTheCellScale) {
    const ProgramCase& c = GetParam();
    constexpr int programRows = 25;  // the least the program runs in
    const std::string setup = display_test::setupFile(2, 0, 0);
    std::string tape;
    for (const char* line : {"Four score and seven years ago", "our fathers brought forth on",
                             "this continent, a new nation,", "conceived in Liberty, and"}) {
        tape += std::string("text ") + line + "\nkey Enter\n";
    }
    tape += "key Ctrl+Home\nkey F2\n";
    for (int i = 0; i < 70; ++i) tape += "key Ins\n";
    tape += "key Space\n";
    // The headless picture of the pause.
    const auto paused = test::headlessPicture(setup, tape);
    ASSERT_TRUE(paused);
    const Bitmap picture = *paused;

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
    xterm.signal(SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Turns, ProgramInSixelXterm,
                         testing::Values(ProgramCase{"as_is", {}, false, false, false},
                                         ProgramCase{"mirrored_and_flipped", {"--mirror", "--flip"}, true, true, false},
                                         ProgramCase{"with_the_marker", {"--marker"}, false, false, true},
                                         ProgramCase{"with_the_marker_mirrored", {"--marker", "--mirror"}, true,
                                                     false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
