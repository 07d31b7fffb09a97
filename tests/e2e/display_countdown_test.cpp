// --countdown N: F2 and F3 first show N, N - 1, ... 1 in large stroke
// digits at the middle of the display, a second each, then roll. Esc
// returns to the editor; Space holds the count until the next key.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "e2e/display_fixture.h"

namespace {

using display_test::Kind;

struct CountdownCase {
    const char* name;
    Kind kind;
    std::vector<std::string> options;
    // A font cell is 20 pixels wide, so a scale of 4 makes each digit 80 screen pixels across.
    int across;  // screen pixels per font pixel
    int down;
};

void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> script{"Counted in", "and rolling"};

// The number in the font's glyphs: every run widened, every row repeated,
// centred on the screen.
std::string digitsPicture(const CountdownCase& c, int number) {
    const int width = c.kind == Kind::Hercules ? 720 : 640;
    const int height = c.kind == Kind::Vga ? 480 : c.kind == Kind::Ega ? 350 : c.kind == Kind::Cga ? 200 : 348;
    std::vector<bool> pixels(static_cast<std::size_t>(width * height), false);
    const std::vector<std::int16_t> font = display_test::testFontValues();
    // The font is six planes of 43 rows of 95 glyphs, with the glyph index running fastest. Planes
    // 2 * run and 2 * run + 1 hold the first and last pixel of a run.
    auto value = [&](int g, int r, int plane) { return font[static_cast<std::size_t>(g + 95 * (r + 43 * plane))]; };
    const std::string digits = std::to_string(number);
    // The digits are centred as one block: 12 at scale 4 on a 640-pixel screen is 160 wide and
    // starts at 240, while a single digit starts at 280.
    const int left = (width - static_cast<int>(digits.size()) * 20 * c.across) / 2;
    const int top = height / 2 - 42 * c.down / 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int glyph = digits[i] - 32;
        const int cell = left + static_cast<int>(i) * 20 * c.across;
        for (int r = 1; r <= 42; ++r) {
            for (int run = 0; run < 3; ++run) {
                const int endX = value(glyph, r, 2 * run + 1);
                if (endX == 0) continue;
                // The end pixel belongs to the run, hence the + 1: a run from 4 to 8 at across 4
                // fills cell + 16 to cell + 35.
                for (int x = cell + c.across * value(glyph, r, 2 * run); x < cell + c.across * (endX + 1); ++x) {
                    for (int d = 0; d < c.down; ++d)
                        pixels[static_cast<std::size_t>((top + c.down * (r - 1) + d) * width + x)] = true;
                }
            }
        }
    }
    std::string pbm = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        // Both widths divide by 8, 640 into 80 bytes and 720 into 90, so no row needs padding
        // bits.
        for (int b = 0; b < width / 8; ++b) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (pixels[static_cast<std::size_t>(y * width + b * 8 + bit)]) byte |= 0x80u >> bit;
            }
            pbm += static_cast<char>(byte);
        }
    }
    return pbm;
}

// Keeps the directory next to the result, because the tests read the tape's pictures and states
// from it after the run has ended.
struct Run {
    test::TempDir dir;
    display_test::RunResult result;
    boost::json::object state(const std::string& name) const { return boost::json::parse(dir.read(name)).as_object(); }
};

std::unique_ptr<Run> run(const CountdownCase& c, const std::vector<std::string>& extra, const std::string& tape,
                         int currentRow = 11) {
    auto r = std::make_unique<Run>();
    r->dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    r->dir.write("SETUP.DAT", display_test::setupFile(c.kind == Kind::Hercules ? 4 : 2, 0, 20));
    std::vector<std::string> options = extra;
    // The case's own options go last: the hercules case carries "--" and a word after it, and by
    // the usual convention an option placed behind "--" is no longer read as one.
    options.insert(options.end(), c.options.begin(), c.options.end());
    std::vector<std::string> rows = script;
    rows.resize(6);
    r->result = display_test::runScript(r->dir, {rows, currentRow, options, {}}, tape);
    // ASSERT_EQ would not compile in a function that returns a value, so a bad status is recorded
    // here and the caller still runs its checks.
    EXPECT_EQ(r->result.status, 0) << r->result.diagnostics;
    return r;
}

class Countdown : public testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ShowsEachDigitForASecondThenRolls) {
    const CountdownCase& c = GetParam();
    // The first wait puts each sample in the middle of its second: 0.5 s shows 3, 1.5 s shows 2,
    // 2.5 s shows 1, and 3.5 s is half a second into the roll.
    const auto r = run(c, {"--countdown", "3"},
                       "key F2\nwait 500\npicture d3.pbm\nstate s3.json\nwait 1000\npicture d2.pbm\nwait 1000\n"
                       "picture d1.pbm\nstate s1.json\nwait 1000\nstate rolling.json\nkey Esc\n");
    for (const int digit : {3, 2, 1}) {
        const std::string name = "d" + std::to_string(digit) + ".pbm";
        EXPECT_EQ(display_test::pictureDifference(digitsPicture(c, digit), r->dir.read(name)), "") << name;
    }
    const auto three = r->state("s3.json");
    EXPECT_EQ(three.at("countdownShows"), 3);
    EXPECT_EQ(three.at("countdown"), 3);
    EXPECT_TRUE(three.at("readingLine").is_null());
    EXPECT_EQ(three.at("bands"), 0);
    EXPECT_EQ(r->state("s1.json").at("countdownShows"), 1);
    // Half a second into the roll, timed from its own start (each wait of
    // the tape begins at a poll, which comes every 20 ms while a digit stands).
    const auto rolling = r->state("rolling.json");
    EXPECT_TRUE(rolling.at("countdownShows").is_null());
    EXPECT_GT(rolling.at("bands").as_int64(), 0);
    EXPECT_GE(rolling.at("rollSeconds").to_number<double>(), 0.5);
    // Four waits precede this state; if each begins up to 20 ms late, that adds at most 80 ms to
    // the half second and stays under 0.6.
    EXPECT_LE(rolling.at("rollSeconds").to_number<double>(), 0.6);
    EXPECT_EQ(rolling.at("readingLine"), 1);
}

TEST_P(Countdown, SpaceHoldsItAndEscLeaves) {
    const CountdownCase& c = GetParam();
    // Held half a second into the 2, for three seconds: the 2 stands half a
    // second more once a key has resumed it.
    const auto held = run(c, {"--countdown", "3"},
                          "key F3\nwait 1500\nkey Space\nwait 3000\nstate h.json\nkey x\nwait 400\nstate a.json\n"
                          "wait 200\nstate b.json\nkey Esc\n");
    // By now 4.5 s have passed, longer than the whole count of 3, so only the hold can keep the 2
    // on the screen.
    const auto hold = held->state("h.json");
    EXPECT_EQ(hold.at("countdownShows"), 2);
    EXPECT_EQ(hold.at("paused"), true);
    // The 2 has stood 500 ms before the hold and 400 ms after it, 900 in all; the next 200 ms
    // bring it to 1100, past its second.
    EXPECT_EQ(held->state("a.json").at("countdownShows"), 2);
    EXPECT_EQ(held->state("b.json").at("countdownShows"), 1);

    const auto left = run(c, {"--countdown", "5"}, "key F2\nwait 1200\nkey Esc\nmode m.txt\nscreen s.txt\n", 13);
    EXPECT_EQ(left->result.currentRow, 13);
    EXPECT_EQ(display_test::lineValue(left->dir.read("s.txt")), "0003");
    // Modes 03 and 07 are the colour and monochrome text modes, so either one shows that graphics
    // was left.
    const std::string mode = left->dir.read("m.txt");
    EXPECT_TRUE(mode == "03\n" || mode == "07\n") << mode;
}

// The 42 glyph rows become 168, 126, 84 and 126 screen rows, as down follows the height of each
// adapter's screen.
INSTANTIATE_TEST_SUITE_P(Adapters, Countdown,
                         testing::Values(CountdownCase{"vga", Kind::Vga, {}, 4, 4},
                                         CountdownCase{"ega", Kind::Ega, {"--adapter", "ega"}, 4, 3},
                                         CountdownCase{"cga", Kind::Cga, {"--adapter", "cga"}, 4, 2},
                                         CountdownCase{
                                             "hercules", Kind::Hercules, {"--adapter", "hercules", "--", "h"}, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two digits from ten on; without the option the display rolls at once.
TEST(CountdownNumbers, TwoDigitsAndNone) {
    const CountdownCase vga{"vga", Kind::Vga, {}, 4, 4};
    const auto twelve = run(vga, {"--countdown", "12"}, "key F2\nwait 500\npicture p.pbm\nkey Esc\n");
    EXPECT_EQ(display_test::pictureDifference(digitsPicture(vga, 12), twelve->dir.read("p.pbm")), "");
    const auto none = run(vga, {}, "key F2\nwait 500\nstate s.json\nkey Esc\n");
    EXPECT_EQ(none->state("s.json").at("countdown"), 0);
    EXPECT_NEAR(none->state("s.json").at("rollSeconds").to_number<double>(), 0.5, 0.05);
}

}  // namespace
