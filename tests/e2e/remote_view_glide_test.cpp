// The reading screen's glide and reading marker in a real browser (Debian's
// chromium, headless, through its DevTools protocol): standing, the view is
// the headless picture pixel for pixel, with the marker where the window
// draws it; rolling, the picture moves by a few screen pixels at every
// animation frame between the program's steps, or not at all without the glide.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cmath>
#include <thread>

#include "host/common/pbm.h"
#include "host/common/reading_marker.h"
#include "support/chromium.h"
#include "support/served_program.h"
#include "support/tape_run.h"
#include "support/view_picture.h"

namespace {

using namespace std::chrono_literals;
namespace json = boost::json;

// A 4:3 picture of 1440 x 1080, with room above it for the view's buttons.
constexpr int viewWidth = 1440;
constexpr int viewHeight = 1144;
constexpr unsigned markerAmber = 0xFFBF00;

// Draw size 3, no smoothing, no delay: a short script is drawn at once and stands at its end.
const std::string drawnAtOnce = " 3             0             0 \r\n";
// A reading pace: draw size 2, delay 120.
const std::string readingPace = " 2             0           120 \r\n";

std::string longScript() {
    std::string text;
    for (int line = 1; line <= 30; ++line) text += "Line " + std::to_string(line) + " of the speech\n";
    return text;
}

class ViewGlide : public testing::Test {
protected:
    void start(const std::vector<std::string>& options, const std::string& setup) {
        program_ =
            std::make_unique<test::ServedProgram>(options, std::map<std::string, std::string>{{"SETUP.DAT", setup}});
        ASSERT_TRUE(program_->ok()) << program_->why();
    }

    std::unique_ptr<test::BrowserPage> open(const std::string& page) {
        auto opened = std::make_unique<test::BrowserPage>(browser_, program_->url(page), viewWidth, viewHeight);
        EXPECT_TRUE(opened->ok()) << page;
        return opened;
    }

    static bool waitForView(test::BrowserPage& page, const char* kind) {
        return page.waitFor(std::string("window.scriptrollerView && window.scriptrollerView.kind === '") + kind + "'");
    }

    // The buttons come back whenever the pointer moves (a screenshot may move
    // it): out of the way, only the picture shows.
    static bool hideButtons(test::BrowserPage& page) {
        return page.evaluate("document.getElementById('controls').style.display = 'none'").has_value();
    }

    // Types the text in the editor and, once it is all there, starts the display from the top.
    void roll(const std::string& text, int lines) {
        ASSERT_TRUE(program_->postKeys(json::serialize(json::object{{"text", text}})));
        ASSERT_TRUE(program_->waitForState([&](const auto& s) { return test::stateNumber(s, "textLines") >= lines; }));
        ASSERT_TRUE(program_->postKeys(R"({"keys":["F3"]})"));
    }

    void SetUp() override {
        if (!browser_.ok()) GTEST_SKIP() << browser_.why();
    }

    test::Chromium browser_;
    std::unique_ptr<test::ServedProgram> program_;
};

// --- Standing: the end of a short script ---

struct StandCase {
    const char* name;
    bool marker;
};

void PrintTo(const StandCase& c, std::ostream* out) { *out << c.name; }

class ViewGlideStands : public ViewGlide, public testing::WithParamInterface<StandCase> {};

// Where the marker stands in the view, in screen pixels, and which way it points.
struct MarkerPlace {
    test::Box box;
    bool atRight;
};

std::optional<MarkerPlace> markerPlace(test::BrowserPage& page) {
    const auto place = page.evaluate(
        "(() => { const m = window.scriptrollerView.marker; if (!m) return null;"
        " const r = document.getElementById('marker').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height, m.atRight]; })()");
    if (!place || !place->is_array()) return std::nullopt;
    const auto& a = place->as_array();
    return MarkerPlace{{json::value_to<double>(a[0]), json::value_to<double>(a[1]), json::value_to<double>(a[2]),
                        json::value_to<double>(a[3])},
                       a[4].as_bool()};
}

// Where the view differs from the picture, whole, with the marker beside it
// (or none); empty when it shows exactly that.
std::string viewDifference(const test::RgbImage& shot, const test::Box& box, const host::Bitmap& picture, bool turned,
                           const std::optional<MarkerPlace>& marker) {
    const int differing = test::differingPixels(picture, shot, box, turned, turned, nullptr);
    if (differing != 0) return std::to_string(differing) + " pixels of the picture differ";
    std::vector<bool> mask(static_cast<std::size_t>(shot.width * shot.height), false);
    if (marker) {
        // As tall as the picture and level with it: its tip at the picture's middle.
        if (std::abs(marker->box.top - box.top) > 0.5 || std::abs(marker->box.height - box.height) > 0.5) {
            return "the marker's box is not level with the picture";
        }
        const int left = static_cast<int>(marker->box.left);
        const int top = static_cast<int>(marker->box.top);
        const int width = static_cast<int>(std::lround(marker->box.width));
        const int height = static_cast<int>(std::lround(marker->box.height));
        for (const host::MarkerSpan& span : host::markerSpans(width, height, marker->atRight, turned)) {
            for (int x = span.x0; x < span.x1; ++x) {
                const int sx = left + x;
                const int sy = top + span.y;
                // Never over the picture: beside it, a column to spare.
                if (sx >= box.left - 1 && sx <= box.left + box.width && sy >= box.top && sy < box.top + box.height) {
                    return "the marker covers the picture at " + std::to_string(sx) + "," + std::to_string(sy);
                }
                mask[static_cast<std::size_t>(sy * shot.width + sx)] = true;
            }
        }
    }
    int amberPixels = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool amber = shot.colour(x, y) == markerAmber;
            amberPixels += amber;
            if (amber != mask[static_cast<std::size_t>(y * shot.width + x)]) {
                return "screen pixel " + std::to_string(x) + "," + std::to_string(y) +
                       (amber ? " is amber outside the marker" : " should be the marker's");
            }
        }
    }
    if (marker && amberPixels == 0) return "no marker";
    return "";
}

// Plain and turned, the view stands exactly as the headless picture, the
// marker beside it when asked for, at its middle, covering none of it.
TEST_P(ViewGlideStands, TheEndStandsAsTheHeadlessPicture) {
    const StandCase& c = GetParam();
    start(c.marker ? std::vector<std::string>{"--marker"} : std::vector<std::string>{}, drawnAtOnce);
    {
        auto editor = open("/view");
        ASSERT_TRUE(waitForView(*editor, "text"));
        roll("Hello\nWorld", 2);
        ASSERT_TRUE(program_->waitForState([](const auto& s) { return s.at("atEnd") == true; }));
    }

    const test::TempDir dir;
    dir.write("SETUP.DAT", drawnAtOnce);
    ASSERT_EQ(test::runTape(dir, "text Hello\nkey Enter\ntext World\nkey F3\nwait 30000\npicture p.pbm\n").status, 0);
    const host::Bitmap picture = host::parsePbm(dir.read("p.pbm")).value();
    ASSERT_EQ(picture.width, 640);
    ASSERT_NE(std::count(picture.bits.begin(), picture.bits.end(), 0), std::ssize(picture.bits))
        << "the headless picture is empty";

    // One view at a time: a screenshot shows the tab in front.
    for (const bool isTurned : {false, true}) {
        auto page = open(isTurned ? "/view?mirror=1&flip=1" : "/view");
        ASSERT_TRUE(waitForView(*page, "graphics"));
        ASSERT_TRUE(hideButtons(*page));
        const auto box = test::canvasBox(*page);
        ASSERT_TRUE(box);
        std::string difference = "no screenshot";
        for (int attempt = 0; attempt < 40 && !difference.empty(); ++attempt) {
            if (attempt) std::this_thread::sleep_for(100ms);
            const auto shot = page->screenshot();
            const auto marker = c.marker ? markerPlace(*page) : std::nullopt;
            if (c.marker && !marker) {
                difference = "the page places no marker";
            } else if (shot) {
                difference = viewDifference(*shot, *box, picture, isTurned, marker);
            }
        }
        EXPECT_EQ(difference, "") << (isTurned ? "the turned view" : "the plain view");
        const auto shift = page->evaluate("window.scriptrollerView.glide.shiftPx");
        ASSERT_TRUE(shift);
        EXPECT_EQ(json::value_to<int>(*shift), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Marker, ViewGlideStands,
                         testing::Values(StandCase{"without_marker", false}, StandCase{"with_marker", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Rolling ---

struct Sample {
    double step;  // the step's count, -1 for none
    int shiftPx;  // as the page computed it
    double stepPx;
    double shownPx;  // how far the picture stands from its box on the screen
    int frames;
    bool droppedInPlace;  // the rows the step moved out show against the picture's edge
};

// Each animation frame for two seconds: the glide the page computed and
// where the picture stands in its box.
std::vector<Sample> glideSamples(test::BrowserPage& page) {
    const auto result = page.evaluate(R"((() => new Promise((resolve) => {
      const samples = [];
      const picture = document.getElementById('picture');
      const moving = document.getElementById('glide');
      const screen = document.getElementById('screen');
      const dropped = document.getElementById('dropped');
      const end = performance.now() + 2000;
      const frame = () => {
        const view = window.scriptrollerView;
        const shown = (moving.getBoundingClientRect().top - picture.getBoundingClientRect().top) * devicePixelRatio;
        const step = view.glide.step === null ? -1 : view.glide.step;
        const edge = (a, b) => Math.abs(a - b) < 0.01;
        const d = dropped.getBoundingClientRect();
        const p = screen.getBoundingClientRect();
        const inPlace = !dropped.hidden && d.height > 0 && (edge(d.bottom, p.top) || edge(d.top, p.bottom));
        samples.push([step, view.glide.shiftPx, view.glide.stepPx, shown, view.frames, inPlace]);
        if (performance.now() < end) requestAnimationFrame(frame);
        else resolve(samples);
      };
      requestAnimationFrame(frame);
    }))())");
    std::vector<Sample> samples;
    if (!result || !result->is_array()) return samples;
    for (const json::value& row : result->as_array()) {
        const auto& a = row.as_array();
        samples.push_back({json::value_to<double>(a[0]), json::value_to<int>(a[1]), json::value_to<double>(a[2]),
                           json::value_to<double>(a[3]), json::value_to<int>(a[4]), a[5].as_bool()});
    }
    return samples;
}

// At a reading pace the picture moves at every animation frame by part of
// the step still to come (0 to the step's whole screen pixels, never back
// within a step, the rows the step moved out in the strip it opens), plain
// and turned, where the framebuffer moves only at each step.
TEST_F(ViewGlide, WhileRollingThePictureMovesInSmallStepsBetweenTheFramebuffersSteps) {
    start({}, readingPace);
    auto plain = open("/view");
    auto turned = open("/view?mirror=1&flip=1");
    for (auto* page : {plain.get(), turned.get()}) ASSERT_TRUE(waitForView(*page, "text"));
    roll(longScript(), 30);
    for (const bool isTurned : {false, true}) {
        test::BrowserPage& page = isTurned ? *turned : *plain;
        const char* which = isTurned ? "the turned view" : "the plain view";
        ASSERT_TRUE(waitForView(page, "graphics"));
        ASSERT_TRUE(page.waitFor("window.scriptrollerView.glide.step !== null"));
        // A tab in the background gets no animation frames.
        ASSERT_TRUE(page.call("Page.bringToFront"));
        const std::vector<Sample> samples = glideSamples(page);
        ASSERT_GE(samples.size(), 40u) << which;
        int between = 0;
        int steps = 0;
        int shifted = 0;
        int dropped = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            ASSERT_GE(s.step, 0) << which;
            // 1080 screen rows for 480: a step of 2 rows is 4.5 pixels (a
            // copy that moves no picture, none).
            EXPECT_TRUE(s.stepPx == 0 || std::abs(s.stepPx - 4.5) < 1e-6) << which << ": " << s.stepPx;
            EXPECT_GE(s.shiftPx, 0) << which;
            EXPECT_LE(s.shiftPx, static_cast<int>(s.stepPx)) << which;
            EXPECT_NEAR(s.shownPx, isTurned ? -s.shiftPx : s.shiftPx, 0.01) << which << " sample " << i;
            if (s.shiftPx > 0 && s.shiftPx < 4) ++between;
            if (s.shiftPx > 0) ++shifted;
            if (s.shiftPx > 0 && s.droppedInPlace) ++dropped;
            if (i > 0 && s.step == samples[i - 1].step) {
                EXPECT_LE(s.shiftPx, samples[i - 1].shiftPx) << which << ": moved back within a step at " << i;
            } else if (i > 0) {
                ++steps;
            }
        }
        // About 16 steps in two seconds, each shown at several places on the way.
        EXPECT_GE(steps, 8) << which;
        EXPECT_GE(between * 3, static_cast<int>(samples.size()))
            << which << ": " << between << " of " << samples.size() << " frames between steps";
        // The strip a shift opens shows the rows the step moved out, unless
        // the view got two steps in one frame.
        EXPECT_GE(dropped * 2, shifted) << which << ": " << dropped << " of " << shifted << " shifted frames";
    }
}

// --no-glide: the picture moves only with the framebuffer.
TEST_F(ViewGlide, WithoutTheGlideThePictureMovesOnlyByItsSteps) {
    start({"--no-glide"}, readingPace);
    auto page = open("/view");
    ASSERT_TRUE(waitForView(*page, "text"));
    roll(longScript(), 30);
    ASSERT_TRUE(waitForView(*page, "graphics"));
    const std::vector<Sample> samples = glideSamples(*page);
    ASSERT_GE(samples.size(), 40u);
    for (const Sample& s : samples) {
        EXPECT_EQ(s.shiftPx, 0);
        EXPECT_EQ(s.shownPx, 0);
    }
    EXPECT_GE(samples.back().frames - samples.front().frames, 8) << "the display did not roll";
}

}  // namespace
