// The reading screen's own buttons and shapes in a real browser (Debian's
// chromium, headless, through its DevTools protocol): the buttons stand only
// on the black around the picture and go 2 s after the pointer or a finger
// last moved; ?fit=width fills the width and cuts the lines already read;
// ?chroma shows only the text, outlined, over a key colour or nothing.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <thread>

#include "support/chromium.h"
#include "support/served_program.h"

namespace {

using namespace std::chrono_literals;
namespace json = boost::json;

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Rect& other) const {
        return left < other.right - 0.01 && other.left < right - 0.01 && top < other.bottom - 0.01 &&
               other.top < bottom - 0.01;
    }
};

Rect rectOf(const json::value& value) {
    const auto& a = value.as_array();
    return {json::value_to<double>(a[0]), json::value_to<double>(a[1]), json::value_to<double>(a[2]),
            json::value_to<double>(a[3])};
}

struct ViewLayout {
    Rect picture;  // the whole picture, cut or not
    Rect shown;    // the part of it the window shows
    Rect controls;
    bool controlsVisible = false;
};

std::optional<ViewLayout> viewLayout(test::BrowserPage& page) {
    const auto result = page.evaluate(R"((async () => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
      const picture = box('screen'), stage = box('stage');
      const shown = [Math.max(picture[0], stage[0], 0), Math.max(picture[1], stage[1], 0),
                     Math.min(picture[2], stage[2], innerWidth), Math.min(picture[3], stage[3], innerHeight)];
      const style = getComputedStyle(document.getElementById('controls'));
      return [picture, shown, box('controls'), style.visibility === 'visible' && style.display !== 'none'];
    })())");
    if (!result || !result->is_array()) return std::nullopt;
    const auto& a = result->as_array();
    return ViewLayout{rectOf(a[0]), rectOf(a[1]), rectOf(a[2]), a[3].as_bool()};
}

bool movePointer(test::BrowserPage& page, double x, double y) {
    return page.call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", x}, {"y", y}}).has_value();
}

class ViewControls : public testing::Test {
protected:
    void SetUp() override {
        if (!browser_.ok()) GTEST_SKIP() << browser_.why();
        ASSERT_TRUE(program_.ok()) << program_.why();
        std::string text;
        for (int line = 1; line <= 12; ++line) text += "Line " + std::to_string(line) + " of the speech\n";
        ASSERT_TRUE(program_.postKeys(json::serialize(json::object{{"text", text}})));
        ASSERT_TRUE(program_.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 12; }));
    }

    // The display from the top, paused once the screen is full of lines.
    void rollAndPause() {
        ASSERT_TRUE(program_.postKeys(R"({"keys":["F3"]})"));
        ASSERT_TRUE(program_.waitForState([](const auto& s) { return test::stateNumber(s, "bands") >= 21 * 8; }));
        ASSERT_TRUE(program_.postKeys(R"({"keys":["Space"]})"));
        ASSERT_TRUE(program_.waitForState([](const auto& s) { return s.at("paused") == true; }));
    }

    std::unique_ptr<test::BrowserPage> open(const std::string& page, int width, int height, const char* kind) {
        auto opened = std::make_unique<test::BrowserPage>(browser_, program_.url(page), width, height);
        EXPECT_TRUE(opened->ok()) << page;
        EXPECT_TRUE(opened->waitFor(std::string("window.scriptrollerView.kind === '") + kind + "'")) << page;
        return opened;
    }

    test::Chromium browser_;
    // No delay: the lines are in at once.
    test::ServedProgram program_{{}, {{"SETUP.DAT", " 2             0             0 \r\n"}}};
};

// In a window of any shape the buttons stand on black, never over the part
// of the picture the window shows, also where the picture has no black
// around it; and they go 2 s after the pointer or a finger last moved.
TEST_F(ViewControls, StandOnlyOnTheBlackAroundThePictureAndGoAfterTwoSeconds) {
    const struct {
        const char* page;
        int width, height;
    } rows[] = {{"/view", 1440, 1080},        {"/view", 1920, 1080},          {"/view", 390, 844},
                {"/view", 844, 390},          {"/view?fit=width", 1024, 768}, {"/view?fit=width", 844, 390},
                {"/view?fit=width", 390, 844}};
    for (const char* kind : {"text", "graphics"}) {
        if (std::string(kind) == "graphics") rollAndPause();
        for (const auto& row : rows) {
            const std::string name =
                std::string(row.page) + " " + std::to_string(row.width) + "x" + std::to_string(row.height) + " " + kind;
            auto page = open(row.page, row.width, row.height, kind);
            ASSERT_TRUE(movePointer(*page, row.width / 2.0, row.height / 2.0)) << name;
            const auto shown = viewLayout(*page);
            ASSERT_TRUE(shown) << name;
            EXPECT_TRUE(shown->controlsVisible) << name;
            EXPECT_FALSE(shown->controls.overlaps(shown->shown)) << name << ": the buttons stand over the picture";
            EXPECT_GE(shown->controls.left, 0) << name;
            EXPECT_GE(shown->controls.top, 0) << name;
            EXPECT_LE(shown->controls.right, row.width) << name;
            EXPECT_LE(shown->controls.bottom, row.height) << name;
            // The window shows at least the upper half of the screen's middle row, the reading point.
            const double middle = (shown->picture.top + shown->picture.bottom) / 2;
            EXPECT_LE(shown->shown.top, middle) << name;
            EXPECT_GE(shown->shown.bottom, middle) << name;
        }
    }
    auto page = open("/view", 1440, 1080, "graphics");
    ASSERT_TRUE(movePointer(*page, 700, 500));
    ASSERT_TRUE(page->waitFor("getComputedStyle(document.getElementById('controls')).visibility === 'visible'"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(page->evaluate("getComputedStyle(document.getElementById('controls')).visibility"),
              json::value("visible"));
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(page->evaluate("getComputedStyle(document.getElementById('controls')).visibility"),
              json::value("hidden"));
    // Gone, they take no touch; a finger brings them back.
    ASSERT_TRUE(page->touch(700, 500));
    EXPECT_TRUE(page->waitFor("getComputedStyle(document.getElementById('controls')).visibility === 'visible'", 2s));
}

// ?fit=width: the rolling display fills the window's width; where that is
// taller than the window, the side of the lines already read is cut (the
// top, or the bottom when flipped) up to a line and a half from the reading
// point. The editor still shows whole.
TEST_F(ViewControls, FitWidthFillsTheWidthAndCutsTheLinesAlreadyRead) {
    auto editor = open("/view?fit=width", 844, 390, "text");
    const auto whole = viewLayout(*editor);
    ASSERT_TRUE(whole);
    EXPECT_NEAR(whole->shown.bottom - whole->shown.top, whole->picture.bottom - whole->picture.top, 0.5);
    rollAndPause();
    for (const bool flip : {false, true}) {
        auto page = open(flip ? "/view?fit=width&flip=1" : "/view?fit=width", 844, 390, "graphics");
        const auto layout = viewLayout(*page);
        ASSERT_TRUE(layout);
        EXPECT_NEAR(layout->picture.left, 0, 0.5);
        EXPECT_NEAR(layout->picture.right, 844, 0.5);
        EXPECT_NEAR(layout->picture.bottom - layout->picture.top, 844 * 0.75, 0.5);
        // Cut mostly on the side already read, the reading point at the
        // middle a line and a half inside what shows.
        const double height = layout->picture.bottom - layout->picture.top;
        const double middle = layout->picture.top + height / 2;
        const double line = height * 42 / 480;
        const double cutAbove = layout->shown.top - layout->picture.top;
        const double cutBelow = layout->picture.bottom - layout->shown.bottom;
        if (flip) {
            EXPECT_GT(cutBelow, cutAbove) << "flipped, the bottom is cut";
            EXPECT_NEAR(layout->shown.bottom - middle, 1.5 * line, 0.5);
        } else {
            EXPECT_GT(cutAbove, cutBelow) << "the top is cut";
            EXPECT_NEAR(middle - layout->shown.top, 1.5 * line, 0.5);
        }
    }
}

// ?chroma=RRGGBB: the key colour wherever the picture is black, white text
// with a dark outline, so that no white pixel meets the key colour;
// ?chroma=1: nothing at all behind the text.
TEST_F(ViewControls, ChromaShowsOnlyTheTextOutlined) {
    rollAndPause();
    auto keyed = open("/view?chroma=00ff00", 1280, 1024, "graphics");
    ASSERT_TRUE(keyed->evaluate("document.getElementById('controls').style.display = 'none'"));
    const auto shot = keyed->screenshot();
    ASSERT_TRUE(shot);
    int white = 0;
    int key = 0;
    int whiteOnKey = 0;
    for (int y = 1; y + 1 < shot->height; ++y) {
        for (int x = 1; x + 1 < shot->width; ++x) {
            const unsigned colour = shot->colour(x, y);
            if (colour == 0x00FF00) ++key;
            if (colour != 0xFFFFFF) continue;
            ++white;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) whiteOnKey += shot->colour(x + dx, y + dy) == 0x00FF00;
            }
        }
    }
    EXPECT_GT(white, 1000) << "no text shows";
    EXPECT_GT(key, shot->width * shot->height / 2) << "the key colour is not the background";
    EXPECT_EQ(whiteOnKey, 0) << "white text meets the key colour without an outline";

    auto clear = open("/view?chroma=1", 1280, 1024, "graphics");
    EXPECT_EQ(clear->evaluate("getComputedStyle(document.body).backgroundColor"), json::value("rgba(0, 0, 0, 0)"));
    EXPECT_EQ(clear->evaluate("getComputedStyle(document.getElementById('picture')).backgroundColor"),
              json::value("rgba(0, 0, 0, 0)"));
    // The canvas's black is no colour at all: its top left pixel, above the lines.
    EXPECT_EQ(clear->evaluate("[...document.getElementById('screen').getContext('2d').getImageData(0, 0, 1, 1).data]"),
              json::value(json::array{0, 0, 0, 0}));
}

}  // namespace
