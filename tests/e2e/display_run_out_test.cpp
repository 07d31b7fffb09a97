// --run-out: once the last line has come in, the display rolls on with
// blank bands at the speed in force until the last line stands at the
// reading point, then stands as at the end of the text. Without it the
// display stands with the last line at the bottom, as it always has.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "e2e/display_fixture.h"

namespace {

using display_test::Kind;

using RunOutCase = display_test::AdapterCase;

constexpr int delay = 20;
constexpr int smoothing = 3;

std::vector<std::string> script() {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) lines.push_back("run-out line " + std::to_string(i) + " " + std::string(i, '='));
    return lines;
}

struct Stand {
    std::string picture;
    boost::json::object state;
    std::int64_t standsAtNs = 0;  // the first poll of the stand
    display_test::RunResult result;
};

// The first key poll after which the display polls again at once: the
// stand, which waits for nothing but a key.
std::int64_t standStart(const std::vector<std::int64_t>& polls) {
    for (std::size_t i = 0; i + 1 < polls.size(); ++i) {
        if (polls[i + 1] - polls[i] < 1'000'000) return polls[i];
    }
    return -1;
}

Stand standOf(const RunOutCase& c, const std::vector<std::string>& extra, int currentRow = 11) {
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    if (c.setupFile) dir.write("SETUP.DAT", display_test::setupFile(c.drawSize, smoothing, delay));
    std::vector<std::string> options = extra;
    options.insert(options.end(), c.options.begin(), c.options.end());
    const std::string tape = "key F2\nwait 120000\npicture p.pbm\nstate s.json\nkey Esc\n";
    Stand stand;
    stand.result = display_test::runScript(dir, {script(), currentRow, options, {}}, tape);
    EXPECT_EQ(stand.result.status, 0) << stand.result.diagnostics;
    stand.picture = dir.read("p.pbm");
    stand.state = boost::json::parse(dir.read("s.json")).as_object();
    stand.standsAtNs = standStart(stand.result.displayPollsNs);
    return stand;
}

class RunOut : public testing::TestWithParam<RunOutCase> {};

TEST_P(RunOut, StandsWithTheLastLineAtTheReadingPoint) {
    const RunOutCase& c = GetParam();
    const Stand stand = standOf(c, {"--run-out"});
    const int lastRow = 11 + static_cast<int>(script().size()) - 1;
    const int bands = display_test::bandsWithRowAtMiddle(c.kind, c.drawSize, lastRow);
    std::vector<std::string> padded = script();
    padded.resize(padded.size() + 20);
    const std::string expected =
        display_test::modelPicture(c.kind, c.drawSize, display_test::testFontValues(), padded, bands, false);
    EXPECT_EQ(display_test::pictureDifference(expected, stand.picture), "");
    EXPECT_EQ(stand.state.at("atEnd"), true);
    EXPECT_EQ(stand.state.at("readingLine"), lastRow - 10);

    // The blank bands rolled at the speed in force: each its wait and its
    // scroll, each line of them its smoothing wait (each band's on Hercules).
    const Stand plain = standOf(c, {});
    const int lineBands = display_test::bandsPerLine(c.kind, c.drawSize);
    const int blankBands = bands - 1 - static_cast<int>(script().size()) * lineBands;
    const bool hercules = c.kind == Kind::Hercules;
    const int defaultDelay = c.setupFile ? delay : 0;
    const int smoothingUnits = c.setupFile ? smoothing : 10;
    const std::int64_t smoothingWaits = hercules ? blankBands : blankBands / lineBands;
    const std::int64_t expectedNs =
        blankBands * (display_test::delayNs(c.kind, defaultDelay) + display_test::copyNs(c.kind)) +
        smoothingWaits * display_test::delayNs(c.kind, smoothingUnits);
    ASSERT_GT(plain.standsAtNs, 0);
    const std::int64_t took = stand.standsAtNs - plain.standsAtNs;
    // Every band's poll costs 10 us, and a mouse poll or two.
    EXPECT_GE(took, expectedNs);
    EXPECT_LE(took, expectedNs + (blankBands + 2) * 3 * display_test::pollNs);
}

TEST_P(RunOut, IsOffByDefault) {
    const RunOutCase& c = GetParam();
    const Stand plain = standOf(c, {});
    const Stand off = standOf(c, {"--no-run-out"});
    const int bands = static_cast<int>(script().size()) * display_test::bandsPerLine(c.kind, c.drawSize);
    const std::string expected =
        display_test::modelPicture(c.kind, c.drawSize, display_test::testFontValues(), script(), bands, true);
    EXPECT_EQ(display_test::pictureDifference(expected, plain.picture), "");
    EXPECT_EQ(plain.picture, off.picture);
    // On VGA at draw size 2 the last line stands on rows 436 to 477, five
    // lines below the one over the middle row.
    if (c.kind == Kind::Vga && c.drawSize == 2) {
        EXPECT_EQ(plain.state.at("readingLine"), static_cast<int>(script().size()) - 5);
    }
    EXPECT_TRUE(plain.state.at("readingLine").is_int64());
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, RunOut,
    testing::Values(RunOutCase{"vga_size2", Kind::Vga, {}, 2, true}, RunOutCase{"vga_size3", Kind::Vga, {}, 3, true},
                    RunOutCase{"ega_size1", Kind::Ega, {"--adapter", "ega"}, 1, true},
                    RunOutCase{"cga_size2", Kind::Cga, {"--adapter", "cga"}, 2, true},
                    RunOutCase{"hercules_letter_h", Kind::Hercules, {"--adapter", "hercules", "--", "h"}, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc while the blank bands roll returns to the editor at the blank row
// rising; a display started past the last line has no last line to bring
// up and stands at once, as without a run-out.
TEST(RunOutEdges, EscAndAStartPastTheText) {
    const RunOutCase vga{"vga", Kind::Vga, {}, 2, true};
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    dir.write("SETUP.DAT", display_test::setupFile(2, smoothing, delay));
    // 12 lines of 21 bands, then 30 blank bands: the 13th row rises.
    std::string tape = "key F2\n";
    for (int i = 0; i < 12 * 21 + 30; ++i) tape += "key Ins\n";
    tape += "key Esc\n";
    const auto result = display_test::runScript(dir, {script(), 11, {"--run-out"}, {}}, tape);
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    EXPECT_EQ(result.currentRow, 11 + 12 + 1);

    const Stand past = standOf(vga, {"--run-out"}, 40);
    const Stand pastPlain = standOf(vga, {}, 40);
    EXPECT_EQ(past.picture, pastPlain.picture);
    EXPECT_EQ(past.standsAtNs, pastPlain.standsAtNs);
}

}  // namespace
