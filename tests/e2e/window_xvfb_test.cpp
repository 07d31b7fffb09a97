// The program in a real window on a virtual X display, typed at with
// xdotool and photographed with ImageMagick's import, compared with what the
// headless host shows for the same input.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/common/pbm.h"
#include "host/common/reading_marker.h"
#include "host/sdl/text_frame.h"
#include "host/sdl/window_geometry.h"
#include "machine/code_page_437.h"
#include "support/headless_screen.h"
#include "support/key_log.h"
#include "support/process_usage.h"
#include "support/stats_file.h"
#include "support/tape_run.h"
#include "support/served_program.h"
#include "support/xvfb_session.h"

#ifdef SCRIPTROLLER_TEST_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

using namespace std::chrono_literals;

using test::HeadlessScreen;
using test::headlessScreen;

// The first cell whose pixels in the window differ from the cell drawn from
// the headless screen (either blink phase; the cursor's cell is skipped, as
// it blinks), or an empty text when every cell agrees.
std::string firstCellDifference(const test::RgbImage& image, const HeadlessScreen& expected) {
    const host::sdl::Rect view = host::sdl::fitFourByThree({image.width, image.height});
    std::vector<std::uint32_t> cell(host::sdl::cellWidth * host::sdl::cellHeight);
    std::vector<std::uint32_t> other(cell.size());
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            if (row == expected.cursorRow && column == expected.cursorColumn) continue;
            const std::size_t index = static_cast<std::size_t>(row * 80 + column);
            const machine::TextCell text{expected.codes[index], expected.attributes[index]};
            host::sdl::drawCell({cell, host::sdl::cellWidth}, 0, 0, text, true, false);
            host::sdl::drawCell({other, host::sdl::cellWidth}, 0, 0, text, false, false);
            for (const auto* phase : {&cell, &other}) {
                bool same = true;
                for (int y = 0; y < host::sdl::cellHeight && same; ++y) {
                    for (int x = 0; x < host::sdl::cellWidth && same; ++x) {
                        // The window pixel at the centre of this font pixel.
                        const int wx = view.x + ((column * host::sdl::cellWidth + x) * 2 + 1) * view.width /
                                                    (2 * host::sdl::textWidth);
                        const int wy = view.y + ((row * host::sdl::cellHeight + y) * 2 + 1) * view.height /
                                                    (2 * host::sdl::textHeight);
                        const unsigned want =
                            (*phase)[static_cast<std::size_t>(y * host::sdl::cellWidth + x)] & 0xFFFFFF;
                        same = image.colour(wx, wy) == want;
                    }
                }
                if (same) goto next;
            }
            return "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + " (code " +
                   std::to_string(text.character) + ", attribute " + std::to_string(text.attribute) + ")";
        next:;
        }
    }
    return {};
}

using host::Bitmap;
using host::parsePbm;

// The headless host's picture after a tape that ends in a `picture`.
using test::headlessPicture;

// The first framebuffer pixel whose centre in the window is not the colour
// the picture turned as asked gives it (white set, black clear), with the
// count of such pixels; empty when all agree.
// The picture fills the largest 4:3 area of the window unless a view is given.
host::sdl::Rect viewOr(const test::RgbImage& image, const std::optional<host::sdl::Rect>& view) {
    return view ? *view : host::sdl::fitFourByThree({image.width, image.height});
}

std::string firstPixelDifference(const test::RgbImage& image, const Bitmap& expected, bool mirror, bool flip,
                                 const std::optional<host::sdl::Rect>& shownAt = std::nullopt) {
    const host::sdl::Rect view = viewOr(image, shownAt);
    std::string first;
    int count = 0;
    for (int y = 0; y < expected.height; ++y) {
        const int wy = view.y + (y * 2 + 1) * view.height / (2 * expected.height);
        for (int x = 0; x < expected.width; ++x) {
            const int wx = view.x + (x * 2 + 1) * view.width / (2 * expected.width);
            const bool set = expected.pixel(mirror ? expected.width - 1 - x : x, flip ? expected.height - 1 - y : y);
            const unsigned want = set ? 0xFFFFFF : 0x000000;
            if (image.colour(wx, wy) == want) continue;
            if (count++ == 0) {
                first =
                    "pixel " + std::to_string(x) + "," + std::to_string(y) + " should be " + (set ? "set" : "clear");
            }
        }
    }
    return count == 0 ? std::string() : first + " (" + std::to_string(count) + " pixels differ)";
}

// Whether the window shows the picture turned as asked, every framebuffer
// pixel at its centre.
bool showsPicture(const test::RgbImage& image, const Bitmap& expected, bool mirror, bool flip,
                  const std::optional<host::sdl::Rect>& shownAt = std::nullopt) {
    const host::sdl::Rect view = viewOr(image, shownAt);
    for (int y = 0; y < expected.height; ++y) {
        const int wy = view.y + (y * 2 + 1) * view.height / (2 * expected.height);
        for (int x = 0; x < expected.width; ++x) {
            const int wx = view.x + (x * 2 + 1) * view.width / (2 * expected.width);
            const bool set = expected.pixel(mirror ? expected.width - 1 - x : x, flip ? expected.height - 1 - y : y);
            if (image.colour(wx, wy) != (set ? 0xFFFFFFu : 0x000000u)) return false;
        }
    }
    return true;
}

// The pictures of the headless host at each band of a rolling display, from
// the first: the tape up to the display's start, then a picture at every band.
std::vector<Bitmap> headlessBandPictures(const std::string& setup, const std::string& tape, int bands) {
    test::TempDir dir;
    dir.write("SETUP.DAT", setup);
    std::string bandTape = tape;
    for (int band = 0; band < bands; ++band) bandTape += "picture p" + std::to_string(band) + ".pbm\nkey Ins\n";
    test::runTape(dir, bandTape);
    std::vector<Bitmap> pictures;
    for (int band = 0; band < bands; ++band) {
        const std::string name = "p" + std::to_string(band) + ".pbm";
        if (!dir.exists(name)) break;
        if (auto picture = parsePbm(dir.read(name))) pictures.push_back(std::move(*picture));
    }
    return pictures;
}

// A script of lines long enough to roll for a while, typed by a tape, and
// the display started at its first line.
std::string scriptTape(int lines) {
    std::string tape;
    for (int line = 1; line <= lines; ++line) {
        tape += "text Four score and seven, line " + std::to_string(line) + "\nkey Enter\n";
    }
    return tape + "key F3\n";
}

// Window pixels where the reading marker stands.
std::vector<bool> markerMask(int width, int height, const host::MarkedPicture& marked, bool flip) {
    std::vector<bool> mask(static_cast<std::size_t>(width * height));
    for (const host::MarkerSpan& span : host::markerSpansOf(marked, flip)) {
        for (int x = span.x0; x < span.x1; ++x) mask[static_cast<std::size_t>(span.y * width + x)] = true;
    }
    return mask;
}

class WindowOnXvfb : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xdotool", "import"}) {
            if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        xvfb_ = std::make_unique<test::XvfbSession>(screen_);
        if (!xvfb_->ok()) GTEST_SKIP() << "no virtual display: " << xvfb_->why();
        if (windowManager_) startWindowManager();
    }

    // A real window manager on the display, taking windows as a desktop's does.
    void startWindowManager() {
        if (!test::haveProgram("openbox")) GTEST_SKIP() << "openbox is not installed";
        windowManager_ = true;
        manager_ =
            std::make_unique<test::ChildProcess>(std::vector<std::string>{"openbox"}, managerDir_.path(),
                                                 std::map<std::string, std::string>{{"DISPLAY", xvfb_->display()}});
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (const auto check = x("xprop -root _NET_SUPPORTING_WM_CHECK");
                check && check->find("window id") != std::string::npos) {
                return;
            }
            std::this_thread::sleep_for(100ms);
        }
        FAIL() << "openbox did not start";
    }

    // The window's own area on the screen (inside any frame).
    std::optional<host::sdl::Rect> windowGeometry() {
        const auto info = x("xwininfo -id " + window_);
        if (!info) return std::nullopt;
        const auto field = [&](const std::string& name) {
            const std::size_t at = info->find(name);
            return at == std::string::npos ? -1 : std::stoi(info->substr(at + name.size()));
        };
        return host::sdl::Rect{field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                               field("Height:")};
    }

    // The frame the window manager gives the window: left, right, top, bottom.
    std::optional<std::array<int, 4>> frameExtents() {
        const auto text = x("xprop -id " + window_ + " _NET_FRAME_EXTENTS");
        if (!text) return std::nullopt;
        std::array<int, 4> extents{};
        if (std::sscanf(text->c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &extents[0], &extents[1],
                        &extents[2], &extents[3]) != 4) {
            return std::nullopt;
        }
        return extents;
    }

    // Waits for the window's geometry to be this, for a while; gives the last seen.
    std::optional<host::sdl::Rect> waitForGeometry(const host::sdl::Rect& wanted) {
        std::optional<host::sdl::Rect> seen;
        for (int attempt = 0; attempt < 100; ++attempt) {
            seen = windowGeometry();
            if (seen && seen->x == wanted.x && seen->y == wanted.y && seen->width == wanted.width &&
                seen->height == wanted.height) {
                return seen;
            }
            std::this_thread::sleep_for(100ms);
        }
        return seen;
    }

    // Starts the program in a window and waits until the window is there.
    void startWindow(const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments{SCRIPTROLLER_BINARY, "--window"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        program_ = std::make_unique<test::ChildProcess>(
            arguments, dir_.path(),
            std::map<std::string, std::string>{{"DISPLAY", xvfb_->display()},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"SDL_AUDIODRIVER", "dummy"},
                                               {"SCRIPTROLLER_KEYLOG", (dir_.path() / "keys.log").string()},
                                               {"LSAN_OPTIONS",
                                                "suppressions=" SCRIPTROLLER_TEST_DATA
                                                "/window_lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"}});
        const auto found = x("timeout 20 xdotool search --sync --onlyvisible --name '^scriptroller$'");
        ASSERT_TRUE(found) << "the window did not appear";
        window_ = found->substr(0, found->find('\n'));
        x("timeout 10 xdotool windowfocus --sync " + window_);
        // The first frame is drawn once the editor waits for a key: from
        // then on the window takes keys.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (const auto image = photograph(); image && !allBlack(*image)) return;
            std::this_thread::sleep_for(100ms);
        }
        FAIL() << "the window showed nothing";
    }

    static bool allBlack(const test::RgbImage& image) {
        return std::all_of(image.rgb.begin(), image.rgb.end(), [](std::uint8_t value) { return value == 0; });
    }

    std::optional<std::string> x(const std::string& command) { return test::runWithDisplay(xvfb_->display(), command); }

    void keys(const std::string& names) { ASSERT_TRUE(x("timeout 20 xdotool key --delay 30 " + names)); }

    std::optional<test::RgbImage> photograph() {
        const auto ppm = x("timeout 10 import -window " + window_ + " -depth 8 ppm:-");
        if (!ppm) return std::nullopt;
        return test::parsePpm(*ppm);
    }

    // The part of the whole screen where the window stands: what a person sees of it.
    std::optional<test::RgbImage> photographOnScreen() {
        const auto geometry = windowGeometry();
        const auto ppm = x("timeout 10 import -window root -depth 8 ppm:-");
        if (!geometry || !ppm) return std::nullopt;
        const auto screen = test::parsePpm(*ppm);
        if (!screen) return std::nullopt;
        const int left = std::max(geometry->x, 0);
        const int top = std::max(geometry->y, 0);
        const int right = std::min(geometry->x + geometry->width, screen->width);
        const int bottom = std::min(geometry->y + geometry->height, screen->height);
        if (right <= left || bottom <= top) return std::nullopt;
        test::RgbImage part;
        part.width = right - left;
        part.height = bottom - top;
        for (int y = top; y < bottom; ++y) {
            const auto row = screen->rgb.begin() + (static_cast<std::ptrdiff_t>(y) * screen->width + left) * 3;
            part.rgb.insert(part.rgb.end(), row, row + part.width * 3);
        }
        return part;
    }

    // Photographs the window until it shows the headless screen, for a while
    // (onScreen: as the screen shows it, so none of it may lie off the
    // screen, at any scale).
    void expectWindowShows(const HeadlessScreen& expected, bool onScreen = false) {
        std::string difference = "no photograph";
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (const auto image = onScreen ? photographOnScreen() : photograph()) {
                difference = firstCellDifference(*image, expected);
                if (difference.empty()) return;
            }
            std::this_thread::sleep_for(100ms);
        }
        FAIL() << "the window differs from the headless screen at " << difference;
    }

    // Photographs the window until it shows the picture turned as asked, for
    // a while: the rolling runs on the real clock and may be slow under load.
    void expectWindowShowsPicture(const Bitmap& expected, bool mirror, bool flip) {
        std::string difference = "no photograph";
        for (int attempt = 0; attempt < 150; ++attempt) {
            if (const auto image = photograph()) {
                difference = firstPixelDifference(*image, expected, mirror, flip);
                if (difference.empty()) return;
            }
            std::this_thread::sleep_for(100ms);
        }
        FAIL() << "the window differs from the headless picture at " << difference;
    }

    // Photographs the window until it shows one of the pictures exactly, for
    // a while; gives which.
    std::optional<std::size_t> expectWindowShowsOneOf(const std::vector<Bitmap>& pictures, bool mirror, bool flip) {
        std::optional<test::RgbImage> last;
        for (int attempt = 0; attempt < 150; ++attempt) {
            if (const auto image = photograph()) {
                for (std::size_t i = 0; i < pictures.size(); ++i) {
                    if (showsPicture(*image, pictures[i], mirror, flip)) return i;
                }
                last = image;
            }
            std::this_thread::sleep_for(100ms);
        }
        // The nearest of them, to tell a picture that moved from one that never came.
        std::string nearest;
        if (last) {
            std::size_t fewest = ~std::size_t{0};
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                const std::string difference = firstPixelDifference(*last, pictures[i], mirror, flip);
                const std::size_t open = difference.rfind('(');
                const std::size_t count = open == std::string::npos ? 0 : std::stoul(difference.substr(open + 1));
                if (count < fewest) {
                    fewest = count;
                    nearest = "; the nearest is band " + std::to_string(i) + ", at " + difference;
                }
            }
        }
        ADD_FAILURE() << "the window shows none of the " << pictures.size() << " pictures of the bands" << nearest;
        return std::nullopt;
    }

    // Photographs the window until it shows the picture whole, beside the
    // marker: every pixel of the picture as the headless host has it, the
    // marker's pixels amber and no others.
    void expectWindowShowsPictureBesideMarker(const Bitmap& expected, bool mirror, bool flip) {
        std::string difference = "no photograph";
        for (int attempt = 0; attempt < 150; ++attempt) {
            std::this_thread::sleep_for(100ms);
            const auto image = photograph();
            if (!image) continue;
            const host::MarkedPicture marked = host::markedPicture(image->width, image->height, expected.width, mirror);
            const host::sdl::Rect view{marked.picture.x, marked.picture.y, marked.picture.width, marked.picture.height};
            if (!showsPicture(*image, expected, mirror, flip, view)) {
                difference = "the picture: " + firstPixelDifference(*image, expected, mirror, flip, view);
                continue;
            }
            const std::vector<bool> mask = markerMask(image->width, image->height, marked, flip);
            difference.clear();
            for (int y = 0; y < image->height && difference.empty(); ++y) {
                for (int x = 0; x < image->width && difference.empty(); ++x) {
                    const bool inMarker = mask[static_cast<std::size_t>(y * image->width + x)];
                    const bool amber = image->colour(x, y) == markerAmber;
                    const bool inPicture =
                        x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
                    if (inMarker && inPicture)
                        difference =
                            "the marker stands over the picture at " + std::to_string(x) + "," + std::to_string(y);
                    else if (inMarker != amber) {
                        difference = "window pixel " + std::to_string(x) + "," + std::to_string(y) +
                                     (inMarker ? " should be the marker's" : " should not be the marker's");
                    }
                }
            }
            if (difference.empty()) return;
        }
        FAIL() << "the window differs at " << difference;
    }

    static constexpr unsigned markerAmber = 0xFFBF00;

    // Photographs the window until it shows a graphics mode: nothing but
    // black and white in the picture (the editor has its colours).
    void waitForGraphics() {
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (const auto image = photograph()) {
                bool twoColours = true;
                for (int y = 0; y < image->height && twoColours; y += 7) {
                    for (int x = 0; x < image->width && twoColours; x += 7) {
                        const unsigned colour = image->colour(x, y);
                        twoColours = colour == 0 || colour == 0xFFFFFF || colour == markerAmber;
                    }
                }
                if (twoColours) return;
            }
            std::this_thread::sleep_for(100ms);
        }
        FAIL() << "the display did not start";
    }

#ifdef SCRIPTROLLER_TEST_HAVE_X11
    // Asks the window to close, as a window manager does for its close button.
    void requestClose(int times = 1) {
        Display* display = XOpenDisplay(xvfb_->display().c_str());
        ASSERT_NE(display, nullptr);
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = std::stoul(window_);
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        for (int i = 0; i < times; ++i) XSendEvent(display, close.xclient.window, False, NoEventMask, &close);
        XFlush(display);
        XCloseDisplay(display);
    }
#endif

    std::vector<std::string> keyLog() { return test::loggedWords(dir_.path() / "keys.log"); }

    test::TempDir dir_;
    std::string screen_ = "1024x768x24";
    bool windowManager_ = false;
    std::unique_ptr<test::XvfbSession> xvfb_;
    test::TempDir managerDir_;
    std::unique_ptr<test::ChildProcess> manager_;
    std::unique_ptr<test::ChildProcess> program_;
    std::string window_;
};

// The cases that measure time (presents a second, processor used) have the
// window to themselves: cmake/test_kinds.cmake gives a suite named so every
// slot of the window.
using WindowTimingOnXvfb = WindowOnXvfb;

TEST_F(WindowOnXvfb, ShowsTheEditorCellForCellAsTheHeadlessHost) {
    startWindow();
    const auto expected = headlessScreen("");
    ASSERT_TRUE(expected);
    expectWindowShows(*expected);
    // Typing and a command key: whatever they do, both hosts agree.
    keys("shift+h e l l o F1");
    const auto after = headlessScreen("text Hello\nkey F1");
    ASSERT_TRUE(after);
    expectWindowShows(*after);
}

// --- The window's size and place on its screen ---

struct ScreenCase {
    const char* name;
    const char* screen;
    int width;  // the screen's
    int height;
    host::sdl::Size window;  // the window's first size
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class WindowOnManagedScreen : public WindowOnXvfb, public testing::WithParamInterface<ScreenCase> {
protected:
    WindowOnManagedScreen() {
        screen_ = GetParam().screen;
        windowManager_ = true;
    }
};

// Under a window manager the window opens at the largest whole multiple of
// 720x540 whose frame (title bar and borders) fits the screen, the frame
// centred on it, so that a person sees all of the editor down to its status line.
TEST_P(WindowOnManagedScreen, OpensAtTheLargestWholeSizeWhoseFrameFits) {
    const ScreenCase& c = GetParam();
    startWindow();
    const auto extents = frameExtents();
    ASSERT_TRUE(extents);
    const auto [frameLeft, frameRight, frameTop, frameBottom] = *extents;
    EXPECT_GT(frameTop, 0) << "no title bar";
    const auto geometry = windowGeometry();
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, c.window.width);
    EXPECT_EQ(geometry->height, c.window.height);
    const int left = geometry->x - frameLeft;
    const int top = geometry->y - frameTop;
    const int right = geometry->x + geometry->width + frameRight;
    const int bottom = geometry->y + geometry->height + frameBottom;
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, c.width);
    EXPECT_LE(bottom, c.height);
    EXPECT_NEAR(left, c.width - right, 1);
    EXPECT_NEAR(top, c.height - bottom, 1);
    const auto editor = headlessScreen("");
    ASSERT_TRUE(editor);
    expectWindowShows(*editor, true);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnManagedScreen,
                         testing::Values(ScreenCase{"full_hd", "1920x1080x24", 1920, 1080, {720, 540}},
                                         ScreenCase{"sxga", "1280x1024x24", 1280, 1024, {720, 540}},
                                         ScreenCase{"qhd_twice_the_size", "2560x1440x24", 2560, 1440, {1440, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ManagerCase {
    const char* name;
    bool windowManager;
};

void PrintTo(const ManagerCase& c, std::ostream* out) { *out << c.name; }

class WindowFullScreenRoundTrip : public WindowOnXvfb, public testing::WithParamInterface<ManagerCase> {
protected:
    WindowFullScreenRoundTrip() {
        screen_ = "1920x1080x24";
        windowManager_ = GetParam().windowManager;
    }
};

// Alt+Enter fills the screen; Alt+Enter again gives the window back its size
// and place, with the picture where it was, with a window manager or none.
TEST_P(WindowFullScreenRoundTrip, AltEnterBackRestoresTheSizeAndPlace) {
    startWindow();
    const auto editor = headlessScreen("");
    ASSERT_TRUE(editor);
    expectWindowShows(*editor, true);
    const auto before = windowGeometry();
    ASSERT_TRUE(before);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        keys("alt+Return");
        const auto full = waitForGeometry({0, 0, 1920, 1080});
        ASSERT_TRUE(full);
        EXPECT_EQ(full->width, 1920);
        EXPECT_EQ(full->height, 1080);
        expectWindowShows(*editor, true);
        keys("alt+Return");
        const auto back = waitForGeometry(*before);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->x, before->x);
        EXPECT_EQ(back->y, before->y);
        EXPECT_EQ(back->width, before->width);
        EXPECT_EQ(back->height, before->height);
        expectWindowShows(*editor, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowFullScreenRoundTrip,
                         testing::Values(ManagerCase{"openbox", true}, ManagerCase{"no_window_manager", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A monitor's number past the last opens the window on the first, and says
// so; full screen there, and back from it at the window's first size.
TEST_F(WindowOnXvfb, ADisplayPastTheLastOpensOnTheFirst) {
    startWindow({"--display", "2", "--fullscreen"});
    EXPECT_NE(dir_.read("child.log").find("--display 2: there is only 1 display; opening on display 1"),
              std::string::npos)
        << dir_.read("child.log");
    const auto full = waitForGeometry({0, 0, 1024, 768});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 1024);
    keys("alt+Return");
    const auto first = waitForGeometry({152, 114, 720, 540});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 152);
    EXPECT_EQ(first->y, 114);
    EXPECT_EQ(first->width, 720);
    EXPECT_EQ(first->height, 540);
    const auto editor = headlessScreen("");
    ASSERT_TRUE(editor);
    expectWindowShows(*editor, true);
}

// Keys from the network reach the window's program, one at each poll that
// finds the buffer empty, even while the window waits for its own events.
TEST_F(WindowOnXvfb, ServesBesideTheWindowAndTakesKeysFromTheNetwork) {
    startWindow({"--serve", "0"});
    std::optional<test::ServedAt> served;
    for (int attempt = 0; attempt < 100 && !served; ++attempt) {
        served = test::servedAt(dir_.read("child.log"));
        if (!served) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(served) << dir_.read("child.log");
    ASSERT_TRUE(test::postKeysTo(*served, R"({"text":"Hello, speaker"})"));
    ASSERT_TRUE(test::postKeysTo(*served, R"({"keys":["F1"]})"));
    const auto expected = headlessScreen("text Hello, speaker\nkey F1");
    ASSERT_TRUE(expected);
    expectWindowShows(*expected);
}

TEST_F(WindowOnXvfb, KeysArriveAsTheirBiosWords) {
    startWindow();
    const struct {
        const char* xdotool;
        const char* word;
    } rows[] = {
        {"Home", "4700"},      {"Up", "4800"},        {"Prior", "4900"},   {"Left", "4B00"},    {"Right", "4D00"},
        {"End", "4F00"},       {"Down", "5000"},      {"Next", "5100"},    {"Insert", "5200"},  {"Delete", "5300"},
        {"ctrl+End", "7500"},  {"ctrl+Home", "7700"}, {"KP_Home", "4700"}, {"KP_Up", "4800"},   {"KP_Prior", "4900"},
        {"KP_Left", "4B00"},   {"KP_Right", "4D00"},  {"KP_End", "4F00"},  {"KP_Down", "5000"}, {"KP_Next", "5100"},
        {"KP_Insert", "5200"}, {"KP_Delete", "5300"}, {"shift+a", "1E41"}, {"comma", "332C"},   {"shift+1", "0221"},
        {"space", "3920"},     {"BackSpace", "0E08"}, {"Return", "1C0D"},  {"alt+i", "1700"},   {"alt+d", "2000"},
        {"alt+f", "2100"},     {"alt+c", "2E00"},     {"F1", "3B00"},
    };
    std::string names;
    std::vector<std::string> expected;
    for (const auto& row : rows) {
        names += std::string(row.xdotool) + " ";
        expected.push_back(row.word);
    }
    keys(names);
    std::vector<std::string> logged;
    for (int attempt = 0; attempt < 50 && logged.size() < expected.size(); ++attempt) {
        std::this_thread::sleep_for(100ms);
        logged = keyLog();
    }
    EXPECT_EQ(logged, expected);
}

// Typing faster than the 15-key buffer takes the keys loses none of them.
TEST_F(WindowOnXvfb, TypingAtFullSpeedLosesNoKey) {
    startWindow();
    const std::string script = "Four score and seven years ago our fathers brought forth";
    ASSERT_TRUE(x("timeout 20 xdotool type --delay 0 '" + script + "'"));
    const auto typed = headlessScreen("text " + script);
    ASSERT_TRUE(typed);
    expectWindowShows(*typed);
    EXPECT_EQ(test::loggedWords(dir_.path() / "keys.log").size(), script.size()) << "each key once, none lost";
}

TEST_F(WindowOnXvfb, ClosingTheWindowActsAsEscInTheEditor) {
#ifndef SCRIPTROLLER_TEST_HAVE_X11
    GTEST_SKIP() << "built without Xlib";
#else
    startWindow();
    requestClose();

    test::TempDir headless;
    const test::TapeResult esc = test::runTape(headless, "key Esc\nscreen s.txt\n");
    if (!headless.exists("s.txt")) {
        // Esc ends the program at once: so does closing the window, with the same status.
        EXPECT_EQ(program_->waitForExit(10), std::optional<int>(esc.status));
        EXPECT_EQ(keyLog(), std::vector<std::string>{"011B"});
        return;
    }
    const auto expected = headlessScreen("key Esc");
    ASSERT_TRUE(expected);
    expectWindowShows(*expected);
    EXPECT_EQ(keyLog(), std::vector<std::string>{"011B"});
#endif
}

// Closing again while the question that a close asked is on the screen
// leaves the question there: the answer stays the person's.
TEST_F(WindowOnXvfb, RepeatedClosesKeepTheQuestionTheyAsked) {
#ifndef SCRIPTROLLER_TEST_HAVE_X11
    GTEST_SKIP() << "built without Xlib";
#else
    startWindow();
    keys("shift+h i");
    const auto question = headlessScreen("text Hi\nkey Esc");
    ASSERT_TRUE(question);
    // Two closes at once, then one more once the question shows.
    requestClose(2);
    expectWindowShows(*question);
    requestClose();
    std::this_thread::sleep_for(500ms);
    expectWindowShows(*question);
    EXPECT_EQ(keyLog(), (std::vector<std::string>{"2348", "1769", "011B"}));
    // The answer is the person's: N ends the program without saving.
    keys("n");
    EXPECT_EQ(program_->waitForExit(20), std::optional<int>(0));
    EXPECT_FALSE(dir_.exists("RECOV001.SRL"));
#endif
}

TEST_F(WindowOnXvfb, AnImportRunsAtFullSpeed) {
    // An import reads the keyboard after every byte; a window that took each
    // of those reads for an idle editor would need hours for this file.
    std::string text;
    // Nearly the whole store (5000 rows), one row a line: about 150 KB.
    for (int line = 1; line <= 4900; ++line) text += "Imported line " + std::to_string(line) + " of the talk\r\n";
    dir_.write("TALK.TXT", text);
    startWindow({"--drive", "C=" + dir_.path().string()});
    std::string tape = "key F5\n";
    keys("F5");
    // The name field holds the folder and the first file: erased, a few keys at a time.
    for (int i = 0; i < 3; ++i) {
        const std::size_t before = keyLog().size();
        keys("BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
        tape += "key Backspace Backspace Backspace Backspace Backspace Backspace Backspace\n";
        for (int attempt = 0; attempt < 100 && keyLog().size() < before + 7; ++attempt)
            std::this_thread::sleep_for(50ms);
    }
    keys("C colon backslash T A L K period T X T Return");
    // The import's own polls are idle ones: the tape waits them out (on its virtual clock).
    tape += "text C:\\TALK.TXT\nkey Enter\nwait 30000";
    const auto imported = headlessScreen(tape, "", {"--drive", "C=" + dir_.path().string()});
    ASSERT_TRUE(imported);
    ASSERT_NE(imported->text.find("Imported line 1 "), std::string::npos) << imported->text;
    expectWindowShows(*imported);
}

// Idle in the editor the window wakes for the cursor's blink alone: once at
// each change of its phase (8.75 a second at 70 Hz), and once more for the X
// server's answer to the present that shows it.
TEST_F(WindowOnXvfb, TheIdleEditorWakesOnlyForTheCursorsBlink) {
    startWindow();
    std::this_thread::sleep_for(1s);
    const test::UsageRate rate = test::measureUsage(std::to_string(program_->pid()), 4.0);
    ASSERT_TRUE(rate.ok);
    constexpr double phasesPerSecond = 70.09 / 8;
    EXPECT_LE(rate.wakeUpsPerSecond, 2 * phasesPerSecond + 1.5);
}

TEST_F(WindowTimingOnXvfb, AButtonHeldAtTheEndOfTheTextCostsNoProcessor) {
    dir_.write("SETUP.DAT", " 3             0             0 \r\n");
    startWindow();
    keys("shift+h i");
    const auto typed = headlessScreen("text Hi", " 3             0             0 \r\n");
    ASSERT_TRUE(typed);
    expectWindowShows(*typed);
    // Held from the editor: the display starts, slows band by band, and at
    // the end of the text waits for the button to be let go.
    ASSERT_TRUE(x("xdotool mousemove --window " + window_ + " 100 100 mousedown 1"));
    std::this_thread::sleep_for(4s);
    const std::string pid = std::to_string(program_->pid());
    const test::ProcessUsage before = test::processUsage(pid);
    std::this_thread::sleep_for(3s);
    const test::ProcessUsage after = test::processUsage(pid);
    ASSERT_TRUE(x("xdotool mouseup 1"));
    ASSERT_TRUE(before.ok && after.ok);
    // A loop that spun on the buttons would take whatever processor it got.
    EXPECT_LT(after.cpuSeconds - before.cpuSeconds, 0.3);
    // Let go, it stands until a key, and goes back to the editor.
    keys("space");
    expectWindowShows(*typed);
}

TEST_F(WindowOnXvfb, TerminationSignalEndsTheRunAndKeepsAnyTypedScript) {
    startWindow();
    keys("shift+h i");
    // The signal comes once the window shows what the headless host shows for the typing.
    const auto typedScreen = headlessScreen("text Hi");
    ASSERT_TRUE(typedScreen);
    expectWindowShows(*typedScreen);
    program_->signal(SIGTERM);
    EXPECT_EQ(program_->waitForExit(20), std::optional<int>(128 + SIGTERM));
    // Every host says so in the same words.
    EXPECT_NE(dir_.read("child.log").find("scriptroller: ended by SIGTERM\n"), std::string::npos)
        << dir_.read("child.log");
    // The script holds text when the editor took the typing.
    test::TempDir headless;
    test::runTape(headless, "text Hi\nscreen s.txt\n");
    const bool typed = headless.read("s.txt").find("Hi") != std::string::npos;
    ASSERT_EQ(dir_.exists("RECOV001.SRL"), typed);
    if (typed) {
        EXPECT_EQ(dir_.read("RECOV001.SRL").substr(0, 2), "Hi");
    }
}

struct TurnCase {
    const char* name;
    std::vector<std::string> options;
    bool mirror;
    bool flip;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class RollingWindowOnXvfb : public WindowOnXvfb, public testing::WithParamInterface<TurnCase> {};

// The band a pause stops at depends on the real clock, so the pictures are
// compared where both hosts stand still: at the end of a short script, drawn
// at once (draw size 3, no smoothing, no delay).
TEST_P(RollingWindowOnXvfb, ShowsTheEndStandPixelForPixelAsTheHeadlessHost) {
    const TurnCase& c = GetParam();
    const std::string setup = " 3             0             0 \r\n";
    dir_.write("SETUP.DAT", setup);
    startWindow(c.options);
    // The editor is never turned.
    const auto editor = headlessScreen("", setup);
    ASSERT_TRUE(editor);
    expectWindowShows(*editor);
    keys("shift+h e l l o Return shift+w o r l d F3");
    const auto expected = headlessPicture(setup, "text Hello\nkey Enter\ntext World\nkey F3\nwait 30000");
    ASSERT_TRUE(expected);
    ASSERT_NE(std::count(expected->bits.begin(), expected->bits.end(), 0), std::ssize(expected->bits))
        << "the headless picture is empty";
    expectWindowShowsPicture(*expected, c.mirror, c.flip);
    // A key ends the stand: the editor comes back unturned.
    keys("space");
    const auto back = headlessScreen("text Hello\nkey Enter\ntext World\nkey F3\nwait 30000\nkey Space", setup);
    ASSERT_TRUE(back);
    expectWindowShows(*back);
}

// While the display rolls the window glides; whenever it stands, glide or
// none, it shows the framebuffer exactly. The band a pause stops at depends
// on the real clock: the window must show the headless picture of one band.
TEST_P(RollingWindowOnXvfb, APauseShowsTheFramebufferPixelForPixel) {
    const TurnCase& c = GetParam();
    const std::string setup = " 2             0            50 \r\n";
    dir_.write("SETUP.DAT", setup);
    const std::string tape = scriptTape(15);
    dir_.write("roll.tape", tape + "wait 600000\n");
    const std::vector<Bitmap> bands = headlessBandPictures(setup, tape, 300);
    ASSERT_EQ(bands.size(), 300u);
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--tape", (dir_.path() / "roll.tape").string()});
    startWindow(options);
    // Once it rolls, a while later a pause.
    waitForGraphics();
    std::this_thread::sleep_for(1s);
    keys("space");
    // A frame of the glide at the end of a step is a band's picture too: on a
    // loaded machine one can come before the key does. The band it pauses at
    // is the one the window shows twice, a moment apart.
    std::optional<std::size_t> paused;
    for (int look = 0; look < 20; ++look) {
        paused = expectWindowShowsOneOf(bands, c.mirror, c.flip);
        ASSERT_TRUE(paused);
        std::this_thread::sleep_for(200ms);
        const auto again = photograph();
        if (again && showsPicture(*again, bands[*paused], c.mirror, c.flip)) break;
    }
    // It stands: the same band a while later.
    std::this_thread::sleep_for(500ms);
    const auto still = photograph();
    ASSERT_TRUE(still);
    EXPECT_TRUE(showsPicture(*still, bands[*paused], c.mirror, c.flip))
        << "the paused picture moved: " << firstPixelDifference(*still, bands[*paused], c.mirror, c.flip);
}

// The marker stands beside the picture, turned with it, in amber, and
// covers none of it: the whole picture is the headless picture.
TEST_P(RollingWindowOnXvfb, TheMarkerStandsAtTheReadingPoint) {
    const TurnCase& c = GetParam();
    const std::string setup = " 3             0             0 \r\n";
    dir_.write("SETUP.DAT", setup);
    const std::string tape = "text Hello\nkey Enter\ntext World\nkey F3\n";
    dir_.write("end.tape", tape + "wait 600000\n");
    const auto expected = headlessPicture(setup, tape + "wait 30000");
    ASSERT_TRUE(expected);
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--marker", "--tape", (dir_.path() / "end.tape").string()});
    startWindow(options);
    expectWindowShowsPictureBesideMarker(*expected, c.mirror, c.flip);
}

class WideWindowOnXvfb : public WindowOnXvfb {
protected:
    WideWindowOnXvfb() { screen_ = "1920x1080x24"; }
};

// Full screen on a wide monitor the marker stands on the black beside the
// picture, which keeps its whole size; back in the editor that black is
// black again.
TEST_F(WideWindowOnXvfb, TheMarkerOnTheBlackBesideThePictureGoesWithTheDisplay) {
    const std::string setup = " 3             0             0 \r\n";
    dir_.write("SETUP.DAT", setup);
    const std::string tape = "text Hello\nkey Enter\ntext World\nkey F3\n";
    dir_.write("end.tape", tape + "wait 600000\n");
    const auto expected = headlessPicture(setup, tape + "wait 30000");
    ASSERT_TRUE(expected);
    startWindow({"--marker", "--fullscreen", "--tape", (dir_.path() / "end.tape").string()});
    expectWindowShowsPictureBesideMarker(*expected, false, false);
    const auto image = photograph();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(host::markedPicture(1920, 1080, 640, false).picture.width, 1440) << "the picture gave way needlessly";
    keys("space");
    const auto back = headlessScreen(tape + "wait 30000\nkey Space", setup);
    ASSERT_TRUE(back);
    expectWindowShows(*back, true);
    bool black = false;
    for (int attempt = 0; attempt < 40 && !black; ++attempt) {
        const auto editor = photograph();
        ASSERT_TRUE(editor);
        black = true;
        for (int y = 0; y < editor->height && black; ++y) {
            for (int x = 0; x < 240 && black; ++x) black = editor->colour(x, y) == 0;
        }
        if (!black) std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(black) << "the marker stayed beside the editor";
}

INSTANTIATE_TEST_SUITE_P(
    Turns, RollingWindowOnXvfb,
    testing::Values(TurnCase{"as_is", {}, false, false}, TurnCase{"mirrored", {"--mirror"}, true, false},
                    TurnCase{"flipped", {"--flip"}, false, true},
                    TurnCase{"mirrored_and_flipped", {"--mirror", "--flip"}, true, true},
                    TurnCase{"steps_as_is", {"--no-glide"}, false, false},
                    TurnCase{"steps_mirrored_and_flipped", {"--no-glide", "--mirror", "--flip"}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// While it rolls the window presents at the monitor's rate, far more often
// than the program moves the picture; with --no-glide only when it moves.
TEST_F(WindowTimingOnXvfb, PresentsAtTheMonitorsRateWhileTheDisplayGlides) {
    const std::string setup = " 2             0           120 \r\n";
    dir_.write("SETUP.DAT", setup);
    dir_.write("roll.tape", scriptTape(15) + "wait 6000\nquit\n");
    for (const bool glide : {true, false}) {
        SCOPED_TRACE(glide ? "gliding" : "in steps");
        const std::string stats = (dir_.path() / (glide ? "glide.stats" : "steps.stats")).string();
        std::vector<std::string> arguments{SCRIPTROLLER_BINARY, "--window", "--tape",
                                           (dir_.path() / "roll.tape").string()};
        if (!glide) arguments.push_back("--no-glide");
        test::ChildProcess run(arguments, dir_.path(),
                               {{"DISPLAY", xvfb_->display()},
                                {"SDL_VIDEODRIVER", "x11"},
                                {"SDL_AUDIODRIVER", "dummy"},
                                {"SCRIPTROLLER_WINDOW_STATS", stats},
                                {"LSAN_OPTIONS", "suppressions=" SCRIPTROLLER_TEST_DATA
                                                 "/window_lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"}});
        ASSERT_EQ(run.waitForExit(120), std::optional<int>(0));
        auto counts = test::parseStats(dir_.read(glide ? "glide.stats" : "steps.stats"));
        const double seconds = counts["graphics_seconds"];
        const double bands = counts["graphics_polls"];
        const double refresh = counts["refresh_hz"];
        ASSERT_GT(seconds, 3.0);
        ASSERT_GT(bands, 10.0);
        ASSERT_GT(refresh, 0.0);
        const double presentsPerSecond = counts["graphics_presents"] / seconds;
        // Never more often than the monitor shows frames.
        EXPECT_LE(presentsPerSecond, refresh * 1.1 + 1);
        if (glide) {
            // Loose, for a loaded machine: the benchmark gives the figure.
            EXPECT_GE(counts["glide_presents"] / seconds, refresh * 0.5);
            EXPECT_GE(counts["graphics_presents"] / bands, 3.0);
        } else {
            EXPECT_EQ(counts["glide_presents"], 0);
            // A band changes the picture twice: drawn, and moved.
            EXPECT_LE(counts["graphics_presents"], 2 * bands + 5);
        }
    }
}

}  // namespace
