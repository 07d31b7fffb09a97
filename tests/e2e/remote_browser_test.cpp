// The reading screen and the remote in a real browser (Debian's chromium,
// headless, through its DevTools protocol): the view against the headless
// host's screen and picture for the same keys, turned views, two views in
// step, and the remote's buttons.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <thread>

#include "host/common/cp437_font.h"
#include "host/common/text_look.h"
#include "machine/code_page_437.h"
#include "host/common/pbm.h"
#include "support/chromium.h"
#include "support/served_program.h"
#include "support/view_picture.h"
#include "support/tape_run.h"

namespace {

using namespace std::chrono_literals;
namespace json = boost::json;
using test::Box;
using Picture = host::Bitmap;

// A 4:3 picture of 1440 x 1080, with room above it for the view's buttons.
constexpr int viewWidth = 1440;
constexpr int viewHeight = 1144;

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Tape lines that type a text as the API's text does: the 15-key buffer
// takes at most 15 keys a line, and a line end is Enter.
std::string typedTape(const std::string& text) {
    std::string tape;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        for (std::size_t at = start; at < end; at += 15)
            tape += "text " + text.substr(at, std::min<std::size_t>(15, end - at)) + "\n";
        if (end < text.size()) tape += "key Enter\n";
        start = end + 1;
    }
    return tape;
}

// --- The text screen the headless host wrote, drawn as the window draws it ---

struct TextScreen {
    // CP437 codes, row after row: cell number = row * 80 + column, counted from 0. cellPixel
    // indexes both vectors without a check, so both need all 2000 entries.
    std::vector<std::uint8_t> characters;  // 2000
    std::vector<std::uint8_t> attributes;
    // Counted from 1, unlike the cell numbers.
    int cursorRow = 0, cursorColumn = 0;
    bool cursorVisible = false;
    // The cursor's shape as the adapter counts it; host::cursorLines turns it into lines of the
    // 16-line cell.
    int cursorStart = 0, cursorStop = 0;
    machine::Adapter adapter = machine::Adapter::Vga;
    bool monochrome = false;  // mode 07
};

// The tape's screen, attrs, cursor and mode files.
TextScreen readTextScreen(const test::TempDir& dir, machine::Adapter adapter = machine::Adapter::Vga) {
    TextScreen screen;
    screen.adapter = adapter;
    screen.monochrome = dir.read("m.txt") == "07\n";
    const auto characters = machine::decodeUtf8(dir.read("s.txt"));
    for (const char32_t c : characters.value_or(std::vector<char32_t>{})) {
        if (c == U'\n') continue;
        screen.characters.push_back(machine::unicodeToCp437(c).value_or(0));
    }
    std::istringstream attrs(dir.read("a.txt"));
    for (std::string hex; attrs >> hex;)
        screen.attributes.push_back(static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16)));
    std::istringstream cursor(dir.read("c.txt"));
    std::string visible;
    cursor >> screen.cursorRow >> screen.cursorColumn >> visible >> screen.cursorStart >> screen.cursorStop;
    screen.cursorVisible = visible == "visible";
    return screen;
}

// Drops the alpha byte, since the screenshot's samples are compared as plain red, green and blue.
unsigned rgbOf(std::uint32_t argb) { return argb & 0xFFFFFF; }

// The colour of pixel (x, line) of a cell, with the given blink phases.
unsigned cellPixel(const TextScreen& screen, int cell, int x, int line, bool charactersOn, bool cursorOn) {
    const std::uint8_t character = screen.characters[static_cast<std::size_t>(cell)];
    const std::uint8_t attribute = screen.attributes[static_cast<std::size_t>(cell)];
    const host::CellColours colours = host::cellColours(attribute, screen.monochrome);
    const int row = cell / 80;
    const int column = cell % 80;
    // The cursor's position counts from 1 and the cell's from 0, hence the subtraction.
    if (cursorOn && screen.cursorVisible && row == screen.cursorRow - 1 && column == screen.cursorColumn - 1) {
        const auto lines = host::cursorLines(screen.adapter, static_cast<std::uint8_t>(screen.cursorStart),
                                             static_cast<std::uint8_t>(screen.cursorStop));
        // In mode 07 the low attribute bits are not a colour number, so the cursor takes palette
        // entry 15 on a bright cell and 7 on others. In colour modes it takes the cell's
        // foreground.
        const std::uint32_t cursorColour =
            screen.monochrome ? host::textPalette[(attribute & 0x08) ? 15 : 7] : host::textPalette[attribute & 0x0F];
        // The cursor covers the character on its own lines; on the cell's other lines the
        // character is drawn as usual below.
        if (lines && line >= lines->first && line <= lines->last) return rgbOf(cursorColour);
    }
    // In the off phase of a blinking cell both the glyph and its underline vanish, leaving the
    // background.
    const bool hidden = (attribute & 0x80) && !charactersOn;
    unsigned bits = hidden ? 0u : host::cp437Font[character][static_cast<std::size_t>(line)];
    const bool underlined = !hidden && colours.underline && line == 15;
    if (underlined) bits = 0xFF;
    // Font rows are 8 bits wide but cells are 9 pixels wide. x = 0 tests bit 0x80 and x = 7 tests
    // bit 0x01; the ninth pixel repeats bit 0x01 for the characters that have to join their
    // neighbour and for an underline, and is background otherwise.
    const bool set =
        x < 8 ? (bits & (0x80u >> x)) != 0 : (host::repeatsEighthColumn(character) || underlined) && (bits & 1u);
    return rgbOf(set ? colours.foreground : colours.background);
}

// The cells the view shows otherwise than the headless host, in any blink phase.
std::vector<int> differingCells(const TextScreen& screen, const test::RgbImage& shot, const Box& box) {
    // A screenshot may fall in any blink phase, so each cell is tried against all four
    // combinations of character and cursor phase and counts as different only if none fits
    // completely.
    std::vector<int> cells;
    for (int cell = 0; cell < 2000; ++cell) {
        bool anyPhase = false;
        for (const bool charactersOn : {true, false}) {
            for (const bool cursorOn : {true, false}) {
                bool same = true;
                for (int line = 0; line < 16 && same; ++line) {
                    for (int x = 0; x < 9 && same; ++x) {
                        // The text screen is 80 * 9 = 720 by 25 * 16 = 400 pixels, and sample
                        // finds the matching spot in the canvas box. Cell 81, for example, is row
                        // 1, column 1 and starts at pixel (9, 16). The first wrong pixel ends both
                        // inner loops through "same".
                        same = test::sample(shot, box, 720, 400, (cell % 80) * 9 + x, (cell / 80) * 16 + line) ==
                               cellPixel(screen, cell, x, line, charactersOn, cursorOn);
                    }
                }
                anyPhase = anyPhase || same;
            }
        }
        if (!anyPhase) cells.push_back(cell);
    }
    return cells;
}

std::string describe(const std::vector<int>& cells, const TextScreen& screen) {
    std::string text = std::to_string(cells.size()) + " cells differ:";
    for (std::size_t i = 0; i < cells.size() && i < 8; ++i) {
        const int cell = cells[i];
        char line[80];
        std::snprintf(line, sizeof line, " (row %d column %d: %02X in %02X)", cell / 80 + 1, cell % 80 + 1,
                      screen.characters[static_cast<std::size_t>(cell)],
                      screen.attributes[static_cast<std::size_t>(cell)]);
        text += line;
    }
    return text;
}

// GoogleTest builds a new fixture for each test, so each gets its own browser and program. Members
// are destroyed in reverse order, the program before the browser; pages are locals of the tests
// and go before both.
class RemoteBrowser : public testing::Test {
protected:
    void SetUp() override {
        // Without a usable browser the test is skipped, whereas a program that does not start is a
        // failure.
        if (!browser_.ok()) GTEST_SKIP() << browser_.why();
        ASSERT_TRUE(program_.ok()) << program_.why();
    }

    std::unique_ptr<test::BrowserPage> open(const std::string& page, int width = viewWidth, int height = viewHeight) {
        auto opened = std::make_unique<test::BrowserPage>(browser_, program_.url(page), width, height);
        EXPECT_TRUE(opened->ok()) << page;
        return opened;
    }

    static bool waitForView(test::BrowserPage& page, const char* kind) {
        // The first half of the condition covers the time before the page's script has set the
        // object; reading kind from it then would be an error in the page.
        return page.waitFor(std::string("window.scriptrollerView && window.scriptrollerView.kind === '") + kind + "'");
    }

    test::Chromium browser_;
    test::ServedProgram program_;
};

TEST_F(RemoteBrowser, TheViewShowsTheEditorCellByCellByColour) {
    auto page = open("/view");
    ASSERT_TRUE(waitForView(*page, "text"));
    const std::string typed = "Hello, world: {[|]} ~ <at> 50%\na second line";
    for (const std::string& body :
         {json::serialize(json::object{{"text", typed}}), std::string(R"({"keys":["Ins","Home"]})")}) {
        ASSERT_TRUE(program_.postKeys(body)) << body;
    }
    ASSERT_TRUE(program_.waitForState([](const auto& s) { return test::stateNumber(s, "pos") == 1; }));
    const test::TempDir dir;
    const auto tape =
        test::runTape(dir,
                      typedTape(typed) + "key Ins\nkey Home\nscreen s.txt\nattrs a.txt\ncursor c.txt\nmode m.txt\n");
    ASSERT_EQ(tape.status, 0) << tape.diagnostics;
    const TextScreen screen = readTextScreen(dir);
    ASSERT_EQ(screen.characters.size(), 2000u);
    ASSERT_EQ(screen.attributes.size(), 2000u);
    const auto box = test::canvasBox(*page);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->width / box->height, 4.0 / 3.0, 0.01);
    EXPECT_NEAR(box->width, viewWidth, 1.0);
    // The view may be a frame behind for a moment; then it must match.
    std::vector<int> cells;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const auto shot = page->screenshot();
        ASSERT_TRUE(shot);
        cells = differingCells(screen, *shot, *box);
        if (cells.empty()) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(cells.empty()) << describe(cells, screen);
}

TEST_F(RemoteBrowser, TheViewShowsTheHelpPageAndItsBlinkingText) {
    auto page = open("/view");
    ASSERT_TRUE(waitForView(*page, "text"));
    ASSERT_TRUE(program_.postKeys(R"({"keys":["F1"]})"));
    // Waiting for the program's own state first means that the comparison starts only once the key
    // has been handled.
    ASSERT_TRUE(program_.waitForState([](const auto& s) { return s.at("screen") == "help"; }));
    const test::TempDir dir;
    ASSERT_EQ(test::runTape(dir, "key F1\nscreen s.txt\nattrs a.txt\ncursor c.txt\nmode m.txt\n").status, 0);
    const TextScreen screen = readTextScreen(dir);
    const auto box = test::canvasBox(*page);
    ASSERT_TRUE(box);
    std::vector<int> cells;
    for (int attempt = 0; attempt < 40; ++attempt) {
        cells = differingCells(screen, *page->screenshot(), *box);
        if (cells.empty()) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(cells.empty()) << describe(cells, screen);
}

// The option starts both the served program and the tape run, and the adapter tells cellPixel how
// to read the cursor's shape, so the two must name the same adapter.
struct AdapterCase {
    const char* name;
    const char* option;
    machine::Adapter adapter;
};

// Does not derive from RemoteBrowser, because that fixture starts its program without options; the
// test makes its own browser, program and page instead.
class RemoteBrowserAdapters : public testing::TestWithParam<AdapterCase> {};

// Each adapter's text mode: its cursor shape, and on the monochrome adapter
// (mode 07) the attributes as bright, underlined or reversed.
TEST_P(RemoteBrowserAdapters, TheViewShowsTheEditorOfEachAdapter) {
    const AdapterCase& c = GetParam();
    test::Chromium browser;
    if (!browser.ok()) GTEST_SKIP() << browser.why();
    const test::ServedProgram program({"--adapter", c.option});
    ASSERT_TRUE(program.ok()) << program.why();
    test::BrowserPage page(browser, program.url("/view"), viewWidth, viewHeight);
    ASSERT_TRUE(page.ok());
    ASSERT_TRUE(page.waitFor("window.scriptrollerView && window.scriptrollerView.kind === 'text'"));
    ASSERT_TRUE(program.postKeys(R"({"text":"Typed on the adapter"})"));
    ASSERT_TRUE(program.waitForState([](const auto& s) { return test::stateNumber(s, "pos") == 21; }));
    const test::TempDir dir;
    ASSERT_EQ(test::runTape(dir,
                            typedTape("Typed on the adapter") + "screen s.txt\nattrs a.txt\ncursor c.txt\nmode m.txt\n",
                            {"--adapter", c.option})
                  .status,
              0);
    const TextScreen screen = readTextScreen(dir, c.adapter);
    const auto box = test::canvasBox(page);
    ASSERT_TRUE(box);
    std::vector<int> cells;
    for (int attempt = 0; attempt < 40; ++attempt) {
        cells = differingCells(screen, *page.screenshot(), *box);
        if (cells.empty()) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(cells.empty()) << describe(cells, screen);
}

// The last argument names each test after its row. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Adapters, RemoteBrowserAdapters,
                         testing::Values(AdapterCase{"ega", "ega", machine::Adapter::Ega},
                                         AdapterCase{"cga", "cga", machine::Adapter::Cga},
                                         AdapterCase{"mda", "mda", machine::Adapter::Mda}),
                         [](const auto& info) { return std::string(info.param.name); });

// Views plain, turned both ways and a second plain one, all paused on the
// same band, against the headless picture after as many bands.
TEST_F(RemoteBrowser, TheRollingDisplayShowsPixelForPixelInEveryViewInStep) {
    auto plain = open("/view");
    auto turned = open("/view?mirror=1&flip=1");
    auto second = open("/view");
    for (auto* page : {plain.get(), turned.get(), second.get()}) ASSERT_TRUE(waitForView(*page, "text"));
    const std::string script =
        "Friends, Romans, countrymen,\nlend me your ears;\nI come to bury Caesar,\n"
        "not to praise him.\nThe evil that men do lives\nafter them;\nthe good is oft\n"
        "interred with their bones;";
    ASSERT_TRUE(program_.postKeys(json::serialize(json::object{{"text", script}})));
    ASSERT_TRUE(program_.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 8; }));
    ASSERT_TRUE(program_.postKeys(R"({"keys":["F3"]})"));
    ASSERT_TRUE(program_.waitForState([](const auto& s) { return test::stateNumber(s, "bands") >= 40; }));
    ASSERT_TRUE(program_.postKeys(R"({"keys":["Space"]})"));
    const auto paused = program_.waitForState([](const auto& s) { return s.at("paused") == true; });
    ASSERT_TRUE(paused);
    const int bands = static_cast<int>(test::stateNumber(*paused, "bands"));
    ASSERT_LT(bands, 8 * 21) << "the display ended before the pause";

    std::string tape = typedTape(script) + "key F3\n" + repeated("wait 0\n", bands - 1) + "key Space\npicture p.pbm\n";
    const test::TempDir dir;
    ASSERT_EQ(test::runTape(dir, tape).status, 0);
    const Picture picture = host::parsePbm(dir.read("p.pbm")).value();
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);

    struct Viewer {
        test::BrowserPage* page;
        bool turned;
    };
    for (const Viewer& viewer : {Viewer{plain.get(), false}, Viewer{turned.get(), true}, Viewer{second.get(), false}}) {
        ASSERT_TRUE(waitForView(*viewer.page, "graphics"));
        const auto box = test::canvasBox(*viewer.page);
        ASSERT_TRUE(box);
        int differing = -1;
        for (int attempt = 0; attempt < 40 && differing != 0; ++attempt) {
            if (attempt) std::this_thread::sleep_for(100ms);
            const auto shot = viewer.page->screenshot();
            ASSERT_TRUE(shot);
            differing = test::differingPixels(picture, *shot, *box, viewer.turned, viewer.turned);
        }
        EXPECT_EQ(differing, 0) << (viewer.turned ? "the turned view" : "a plain view");
    }
    // The editor reads normally in the turned view too.
    ASSERT_TRUE(program_.postKeys(R"({"keys":["Esc"]})"));
    EXPECT_TRUE(waitForView(*turned, "text"));
    const auto transform = turned->evaluate("document.getElementById('screen').style.transform");
    ASSERT_TRUE(transform);
    EXPECT_EQ(json::value_to<std::string>(*transform), "");
}

TEST_F(RemoteBrowser, TheRemotesButtonsDriveTheDisplay) {
    std::string lines;
    for (int i = 1; i <= 20; ++i) lines += "line " + std::to_string(i) + "\n";
    ASSERT_TRUE(program_.postKeys(json::serialize(json::object{{"text", lines}})));
    ASSERT_TRUE(program_.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 20; }));
    auto remote = open("/remote", 360, 740);
    ASSERT_TRUE(remote->waitFor("window.scriptrollerRemote.state && window.scriptrollerRemote.state.textLines === 20"));
    // Made for a phone: nothing wider than it, every button it shows a finger's size.
    const auto layout = remote->evaluate(
        "(() => { const sizes = [...document.querySelectorAll('button')].filter(b => b.getClientRects().length)"
        ".map(b => b.getBoundingClientRect());"
        " return [document.documentElement.scrollWidth, Math.min(...sizes.map(r => r.height)),"
        " Math.min(...sizes.map(r => r.width))]; })()");
    ASSERT_TRUE(layout);
    EXPECT_LE(json::value_to<double>(layout->as_array()[0]), 360);
    EXPECT_GE(json::value_to<double>(layout->as_array()[1]), 48);
    EXPECT_GE(json::value_to<double>(layout->as_array()[2]), 48);
    EXPECT_TRUE(
        remote->waitFor("document.getElementById('pause').disabled && !document.getElementById('top').disabled"));

    // A finger on the button once the remote offers it.
    const auto press = [&](const char* id) {
        ASSERT_TRUE(remote->waitFor(std::string("!document.getElementById('") + id + "').disabled")) << id;
        const auto centre = remote->centreOf(std::string("#") + id);
        ASSERT_TRUE(centre) << id;
        ASSERT_TRUE(remote->click(centre->first, centre->second)) << id;
    };
    const auto stateWith = [&](const std::function<bool(const json::object&)>& condition) {
        return program_.waitForState(condition).has_value();
    };
    press("top");
    EXPECT_TRUE(stateWith([](const auto& s) { return s.at("screen") == "display"; }));
    press("slowest");
    EXPECT_TRUE(stateWith([](const auto& s) { return test::stateNumber(s, "delay") == 500; }));
    press("faster");
    EXPECT_TRUE(stateWith([](const auto& s) { return test::stateNumber(s, "delay") == 495; }));
    press("slower");
    EXPECT_TRUE(stateWith([](const auto& s) { return test::stateNumber(s, "delay") == 500; }));
    EXPECT_TRUE(remote->waitFor("document.getElementById('delay').textContent === 'delay 500'"));
    press("pause");
    EXPECT_TRUE(stateWith([](const auto& s) { return s.at("paused") == true; }));
    EXPECT_TRUE(remote->waitFor("document.getElementById('pause').textContent === 'Resume'"));
    EXPECT_TRUE(remote->waitFor("document.getElementById('faster').disabled"));
    press("pause");
    EXPECT_TRUE(stateWith([](const auto& s) { return s.at("paused") == false; }));
    EXPECT_TRUE(remote->waitFor("/ of 20$/.test(document.getElementById('line').textContent)"));
    press("fastest");
    EXPECT_TRUE(stateWith([](const auto& s) { return test::stateNumber(s, "delay") == 0; }));
    // Stop is guarded: a second click within 2 s.
    press("stop");
    press("stop");
    EXPECT_TRUE(stateWith([](const auto& s) { return s.at("screen") == "editor"; }));
    EXPECT_TRUE(remote->waitFor("document.getElementById('stop').disabled"));
}

TEST_F(RemoteBrowser, AViewConnectsAgainAfterTheProgramRestarts) {
    const test::TempDir keep;
    const std::string tokenFile = (keep.path() / "token").string();
    auto first = std::make_unique<test::ServedProgram>(std::vector<std::string>{"--serve-token-file", tokenFile});
    ASSERT_TRUE(first->ok()) << first->why();
    const int port = first->port();
    test::BrowserPage page(browser_, first->url("/view"), viewWidth, viewHeight);
    ASSERT_TRUE(page.ok());
    ASSERT_TRUE(waitForView(page, "text"));
    EXPECT_TRUE(page.waitFor("window.scriptrollerView.connections === 1"));
    first.reset();
    EXPECT_TRUE(page.waitFor("document.getElementById('status').hidden === false"));
    // The same address and token, as a rig that starts again keeps them.
    const test::ServedProgram again({"--serve-token-file", tokenFile, "--serve", "127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(again.ok()) << again.why();
    EXPECT_TRUE(page.waitFor("window.scriptrollerView.connections === 2", 15s));
    EXPECT_TRUE(page.waitFor("document.getElementById('status').hidden === true"));
}

}  // namespace
