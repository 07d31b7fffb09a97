// The remote in a real browser (Debian's chromium, headless, through its
// DevTools protocol) as a phone or a tablet shows it: every button on the
// screen without scrolling, none over another, each at least 64 CSS pixels
// high, the main ones in the lower half of a portrait screen; real touches
// on the buttons, a guarded Stop, the speed in words a minute, the lines
// around the reading point, and buttons that wait while the program is gone.
// The layouts are kept as screenshots in remote_screenshots/.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/chromium.h"
#include "support/http_client.h"
#include "support/served_program.h"

namespace {

using namespace std::chrono_literals;
namespace json = boost::json;

// Draw size 2, no smoothing, delay 200: about four seconds a line.
const std::string slowRoll = " 2             0             200 \r\n";

// Three paragraphs of five lines, a blank line between them.
std::string paragraphs() {
    std::string text;
    for (int paragraph = 1; paragraph <= 3; ++paragraph) {
        for (int line = 1; line <= 5; ++line) {
            text += "paragraph " + std::to_string(paragraph) + " line " + std::to_string(line) + " of the talk\n";
        }
        if (paragraph < 3) text += "\n";
    }
    return text;
}

constexpr int paragraphLines = 17;

struct Rect {
    std::string id;
    double left, top, right, bottom;
};

struct Layout {
    double width = 0, height = 0, scrollWidth = 0, scrollHeight = 0;
    std::vector<Rect> buttons;  // those displayed
};

std::optional<Layout> layoutOf(test::BrowserPage& page) {
    const auto result = page.evaluate(R"((async () => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const buttons = [...document.querySelectorAll('button')].filter((b) => b.getClientRects().length > 0)
        .map((b) => { const r = b.getBoundingClientRect(); return [b.id, r.left, r.top, r.right, r.bottom]; });
      const root = document.documentElement;
      return [innerWidth, innerHeight, root.scrollWidth, root.scrollHeight, buttons];
    })())");
    if (!result || !result->is_array()) return std::nullopt;
    const auto& a = result->as_array();
    Layout layout{json::value_to<double>(a[0]),
                  json::value_to<double>(a[1]),
                  json::value_to<double>(a[2]),
                  json::value_to<double>(a[3]),
                  {}};
    for (const auto& b : a[4].as_array()) {
        const auto& r = b.as_array();
        layout.buttons.push_back({json::value_to<std::string>(r[0]), json::value_to<double>(r[1]),
                                  json::value_to<double>(r[2]), json::value_to<double>(r[3]),
                                  json::value_to<double>(r[4])});
    }
    return layout;
}

void keepScreenshot(test::BrowserPage& page, const std::string& name) {
    const auto png = page.screenshotPng();
    if (!png) return;
    const std::filesystem::path folder = std::filesystem::current_path() / "remote_screenshots";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (name + ".png"), std::ios::binary) << *png;
}

class RemoteThumb : public testing::Test {
protected:
    void SetUp() override {
        if (!browser_.ok()) GTEST_SKIP() << browser_.why();
        program_ = std::make_unique<test::ServedProgram>(std::vector<std::string>{"--serve-token-file",
                                                                                  (keep_.path() / "token").string()},
                                                         std::map<std::string, std::string>{{"SETUP.DAT", slowRoll}});
        ASSERT_TRUE(program_->ok()) << program_->why();
        ASSERT_TRUE(program_->postKeys(json::serialize(json::object{{"text", paragraphs()}})));
        ASSERT_TRUE(
            program_->waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == paragraphLines; }));
        ASSERT_TRUE(program_->postKeys(R"({"keys":["Ctrl+Home"]})"));
        ASSERT_TRUE(program_->waitForState([](const auto& s) { return test::stateNumber(s, "line") == 1; }));
    }

    std::unique_ptr<test::BrowserPage> openRemote(int width, int height) {
        auto page = std::make_unique<test::BrowserPage>(browser_, program_->url("/remote"), width, height);
        EXPECT_TRUE(page->ok());
        EXPECT_TRUE(page->emulateDevice(width, height));
        EXPECT_TRUE(page->waitFor("window.scriptrollerRemote.connected"));
        return page;
    }

    // A finger on a button the remote offers.
    static void tap(test::BrowserPage& page, const std::string& id, std::chrono::milliseconds hold = 40ms) {
        ASSERT_TRUE(page.waitFor("!document.getElementById('" + id + "').disabled")) << id;
        const auto centre = page.centreOf("#" + id);
        ASSERT_TRUE(centre) << id;
        ASSERT_TRUE(page.touch(centre->first, centre->second, hold)) << id;
    }

    std::optional<json::object> stateWhere(const std::function<bool(const json::object&)>& condition) {
        return program_->waitForState(condition);
    }

    const test::TempDir keep_;
    test::Chromium browser_;
    std::unique_ptr<test::ServedProgram> program_;
};

TEST_F(RemoteThumb, EveryButtonFitsTheScreenFromASmallPhoneToATablet) {
    auto page = openRemote(320, 568);
    const struct {
        int width, height;
    } sizes[] = {{320, 568}, {568, 320}, {390, 844}, {844, 390}, {768, 1024}, {1024, 768}, {1366, 1024}, {1024, 1366}};
    // The thumb's: the display's main buttons, and the editor's two in their place.
    const char* mainButtons[] = {"pause", "slower", "faster", "back", "next", "start", "top"};
    for (const char* phase : {"editor", "display"}) {
        if (std::string(phase) == "display") {
            ASSERT_TRUE(program_->postKeys(R"({"keys":["F2"]})"));
            ASSERT_TRUE(page->waitFor("window.scriptrollerRemote.state.screen === 'display'"));
        }
        for (const auto& size : sizes) {
            const std::string name =
                std::string(phase) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
            ASSERT_TRUE(page->emulateDevice(size.width, size.height)) << name;
            const auto layout = layoutOf(*page);
            ASSERT_TRUE(layout) << name;
            keepScreenshot(*page, name);
            EXPECT_EQ(layout->width, size.width) << name;
            EXPECT_LE(layout->scrollWidth, size.width) << name << ": the page scrolls sideways";
            EXPECT_LE(layout->scrollHeight, size.height) << name << ": the page scrolls";
            EXPECT_GE(layout->buttons.size(), std::string(phase) == "editor" ? 7u : 10u) << name;
            for (std::size_t i = 0; i < layout->buttons.size(); ++i) {
                const Rect& b = layout->buttons[i];
                EXPECT_GE(b.left, -0.5) << name << " " << b.id;
                EXPECT_GE(b.top, -0.5) << name << " " << b.id;
                EXPECT_LE(b.right, size.width + 0.5) << name << " " << b.id;
                EXPECT_LE(b.bottom, size.height + 0.5) << name << " " << b.id;
                EXPECT_GE(b.bottom - b.top, 64 - 0.01) << name << " " << b.id;
                EXPECT_GE(b.right - b.left, 44) << name << " " << b.id;
                for (std::size_t j = i + 1; j < layout->buttons.size(); ++j) {
                    const Rect& c = layout->buttons[j];
                    const bool apart = b.right <= c.left + 0.01 || c.right <= b.left + 0.01 ||
                                       b.bottom <= c.top + 0.01 || c.bottom <= b.top + 0.01;
                    EXPECT_TRUE(apart) << name << ": " << b.id << " over " << c.id;
                }
                const bool main =
                    std::find(std::begin(mainButtons), std::end(mainButtons), b.id) != std::end(mainButtons);
                if (main && size.height > size.width) {
                    EXPECT_GE(b.top, size.height / 2.0) << name << " " << b.id << " is not in the lower half";
                }
            }
        }
    }
}

// Real touches: each main button does what it says, the speed steps by
// ten words a minute to the nearest delay, and the lines shown follow the
// reading line.
TEST_F(RemoteThumb, TheButtonsAnswerAFinger) {
    auto page = openRemote(390, 844);
    tap(*page, "start");
    const auto rolling = stateWhere([](const auto& s) { return s.at("screen") == "display"; });
    ASSERT_TRUE(rolling);
    EXPECT_EQ(test::stateNumber(*rolling, "delay"), 200);
    // The words a minute as the program reckons them, the delay in small type.
    EXPECT_TRUE(
        page->waitFor("document.getElementById('wpm').textContent === String(window.scriptrollerRemote.state.wpm)"));
    EXPECT_TRUE(page->waitFor("document.getElementById('delay').textContent === 'delay 200'"));

    tap(*page, "slower");
    EXPECT_TRUE(stateWhere([](const auto& s) { return test::stateNumber(s, "delay") == 205; }));
    tap(*page, "faster");
    EXPECT_TRUE(stateWhere([](const auto& s) { return test::stateNumber(s, "delay") == 200; }));

    // +10 words a minute: the delay whose speed comes nearest (of equal ones,
    // the nearest to 200), from the speed the remote shows.
    ASSERT_TRUE(page->waitFor("window.scriptrollerRemote.state.delay === 200"));
    const auto before = program_->state();
    ASSERT_TRUE(before);
    const double wanted = test::stateNumber(*before, "wpm") + 10;
    const json::array& speeds = before->at("wpmByDelay").as_array();
    const auto distance = [&](std::size_t i) {
        return std::pair{std::abs(json::value_to<double>(speeds[i]) - wanted), std::abs(i * 5.0 - 200.0)};
    };
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        if (distance(i) < distance(nearest)) nearest = i;
    }
    ASSERT_LT(nearest * 5.0, 200.0);
    tap(*page, "wpm-up");
    const auto faster = stateWhere([&](const auto& s) { return test::stateNumber(s, "delay") == nearest * 5.0; });
    ASSERT_TRUE(faster) << "wanted delay " << nearest * 5;
    EXPECT_TRUE(page->waitFor("document.getElementById('wpm').textContent === '" +
                              std::to_string(static_cast<int>(test::stateNumber(*faster, "wpm"))) + "'"));

    // Next jumps to the second paragraph (line 7), Back to the start of the first.
    ASSERT_TRUE(stateWhere([](const auto& s) { return s.at("readingLine").is_int64(); }));
    tap(*page, "next");
    EXPECT_TRUE(stateWhere([](const auto& s) { return s.at("readingLine") == 7; }));
    // The marked line is the reading line.
    EXPECT_TRUE(page->waitFor(
        "document.querySelector('#preview-lines li.mark').textContent === 'paragraph 2 line 1 of the talk'"));
    EXPECT_TRUE(page->waitFor("document.querySelector('#preview-lines li.mark').dataset.number === '7'"));
    tap(*page, "back");
    EXPECT_TRUE(stateWhere([](const auto& s) { return s.at("readingLine") == 1; }));

    tap(*page, "pause");
    EXPECT_TRUE(stateWhere([](const auto& s) { return s.at("paused") == true; }));
    EXPECT_TRUE(page->waitFor("document.getElementById('pause').textContent === 'Resume'"));
    // In a pause + would end it; the speed is still set by words a minute.
    EXPECT_TRUE(
        page->waitFor("document.getElementById('faster').disabled && !document.getElementById('wpm-up').disabled"));
    tap(*page, "pause");
    EXPECT_TRUE(stateWhere([](const auto& s) { return s.at("paused") == false; }));
}

// A press counts now: keys another client sent, still waiting to go in one
// a band (a minute of them at this speed), are dropped, not left to hold
// the press back.
TEST_F(RemoteThumb, APressGoesAheadOfKeysThatWait) {
    auto page = openRemote(390, 844);
    tap(*page, "start");
    ASSERT_TRUE(stateWhere([](const auto& s) { return s.at("screen") == "display"; }));
    ASSERT_TRUE(program_->postKeys("{\"text\":\"" + std::string(400, 'a') + "\"}"));
    tap(*page, "pause");
    EXPECT_TRUE(stateWhere([](const auto& s) { return s.at("paused") == true; })) << "the press waited behind the keys";
    const auto left =
        test::httpRequest(program_->port(), "DELETE", "/api/keys", {{"Authorization", "Bearer " + program_->token()}});
    EXPECT_EQ(json::parse(left.body), json::parse(R"({"cleared":0})"));
}

// A stray touch cannot end a show: one tap arms Stop for 2 s, a second
// within them stops; so does holding it.
TEST_F(RemoteThumb, StopNeedsASecondTapOrAHold) {
    auto page = openRemote(390, 844);
    const auto inDisplay = [&] { return stateWhere([](const auto& s) { return s.at("screen") == "display"; }); };
    const auto inEditor = [&] { return stateWhere([](const auto& s) { return s.at("screen") == "editor"; }); };
    tap(*page, "start");
    ASSERT_TRUE(inDisplay());

    tap(*page, "stop");
    EXPECT_TRUE(page->waitFor("document.getElementById('stop').textContent === 'Tap again'"));
    std::this_thread::sleep_for(2500ms);
    EXPECT_TRUE(page->waitFor("document.getElementById('stop').textContent === 'Stop'"));
    // Still rolling: the lone tap sent nothing.
    const auto still = program_->state();
    ASSERT_TRUE(still);
    EXPECT_EQ(still->at("screen"), "display");
    EXPECT_EQ(json::value_to<int>(*page->evaluate("window.scriptrollerRemote.stops")), 0);

    tap(*page, "stop");
    std::this_thread::sleep_for(300ms);
    tap(*page, "stop");
    EXPECT_TRUE(inEditor());

    tap(*page, "start");
    ASSERT_TRUE(inDisplay());
    tap(*page, "stop", 1200ms);
    EXPECT_TRUE(inEditor());
    EXPECT_EQ(json::value_to<int>(*page->evaluate("window.scriptrollerRemote.stops")), 2);
}

// While the program is gone every button is grey and inert and the remote
// says it is reconnecting; when it is back the buttons are too.
TEST_F(RemoteThumb, WhileTheProgramIsGoneEveryButtonWaits) {
    auto page = openRemote(390, 844);
    tap(*page, "start");
    ASSERT_TRUE(stateWhere([](const auto& s) { return s.at("screen") == "display"; }));
    ASSERT_TRUE(page->waitFor("!document.getElementById('pause').disabled"));
    const int port = program_->port();
    program_.reset();
    EXPECT_TRUE(page->waitFor("document.getElementById('screen-name').textContent === 'Reconnecting\\u2026'"));
    EXPECT_TRUE(page->waitFor("[...document.querySelectorAll('button')].every((b) => b.disabled)"));
    const auto grey = page->evaluate("getComputedStyle(document.getElementById('pause')).backgroundColor");
    ASSERT_TRUE(grey);
    EXPECT_EQ(json::value_to<std::string>(*grey), "rgb(43, 43, 43)");
    const auto centre = page->centreOf("#pause");
    ASSERT_TRUE(centre);
    ASSERT_TRUE(page->touch(centre->first, centre->second));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(json::value_to<int>(*page->evaluate("window.scriptrollerRemote.sent")), 1)
        << "a key went while the program was gone";

    program_ = std::make_unique<test::ServedProgram>(std::vector<std::string>{
        "--serve-token-file", (keep_.path() / "token").string(), "--serve", "127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(program_->ok()) << program_->why();
    EXPECT_TRUE(page->waitFor("window.scriptrollerRemote.connected", 15s));
    EXPECT_TRUE(page->waitFor("document.getElementById('screen-name').textContent === 'Editor'"));
    EXPECT_TRUE(
        page->waitFor("!document.getElementById('start').disabled && !document.getElementById('top').disabled"));
}

// A browser finds the program's icon and the remote's manifest, so a phone
// can keep the remote on its home screen; opened from there (at /remote,
// without the token) it uses the token the browser was given before.
TEST_F(RemoteThumb, ThePageHasTheProgramsIconAndAManifest) {
    auto page = openRemote(390, 844);
    const auto manifest = page->call("Page.getAppManifest");
    ASSERT_TRUE(manifest);
    EXPECT_TRUE(manifest->at("errors").as_array().empty()) << json::serialize(*manifest);
    EXPECT_NE(json::value_to<std::string>(manifest->at("url")).find("/remote.webmanifest"), std::string::npos);
    const auto installable = page->call("Page.getInstallabilityErrors");
    ASSERT_TRUE(installable);
    EXPECT_TRUE(installable->at("installabilityErrors").as_array().empty()) << json::serialize(*installable);
    test::BrowserPage fromHome(browser_, "http://127.0.0.1:" + std::to_string(program_->port()) + "/remote", 390, 844);
    ASSERT_TRUE(fromHome.ok());
    EXPECT_TRUE(fromHome.waitFor("window.scriptrollerRemote.connected"));
    const auto icon = page->evaluate(
        "fetch('/favicon.ico').then(async (r) => [r.status, r.headers.get('content-type'), (await "
        "r.arrayBuffer()).byteLength])");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->as_array()[0], 200);
    EXPECT_EQ(icon->as_array()[1], "image/png");
    EXPECT_GT(json::value_to<int>(icon->as_array()[2]), 100);
}

}  // namespace
