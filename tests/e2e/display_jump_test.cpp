// Ctrl+Down and Ctrl+Up while the script rolls: the picture is redrawn at
// once with the paragraph's first line at the reading point, exactly as a
// roll from the first line shows it at that band, and the roll goes on from
// there at the same speed; a pause stays a pause.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "e2e/display_fixture.h"

namespace {

using display_test::Kind;

using JumpCase = display_test::AdapterCase;

constexpr int firstRow = 11;
constexpr int paragraphLines = 4;  // then one blank line

// Nine paragraphs of four lines, each line its own text.
std::vector<std::string> paragraphs() {
    std::vector<std::string> lines;
    for (int p = 0; p < 9; ++p) {
        for (int i = 0; i < paragraphLines; ++i)
            lines.push_back("P" + std::to_string(p) + " line " + std::to_string(i) + " " + std::string(p + i, '%'));
        lines.emplace_back();
    }
    return lines;
}

int paragraphStart(int paragraph) { return firstRow + (paragraphLines + 1) * paragraph; }

int bandsWithRowAtMiddle(const JumpCase& c, int row) {
    return display_test::bandsWithRowAtMiddle(c.kind, c.drawSize, row);
}

std::string setup(const JumpCase& c) { return display_test::setupFile(c.drawSize, 0, 20); }

struct Pictures {
    std::string atPause;
    std::string afterWait;
    std::string rolledOn;
    std::string state;
    display_test::RunResult result;
};

// Pauses at the band the tape reaches (after F2 or F3 and its lines), waits,
// then rolls a second more.
Pictures run(const JumpCase& c, int currentRow, const std::string& lines) {
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    if (c.setupFile) dir.write("SETUP.DAT", setup(c));
    const std::string tape = lines +
                             "key Space\npicture a.pbm\nstate s.json\nwait 1500\npicture b.pbm\nkey x\nwait 1000\n"
                             "picture c.pbm\nkey Esc\n";
    Pictures pictures;
    pictures.result = display_test::runScript(dir, {paragraphs(), currentRow, c.options, {}}, tape);
    EXPECT_EQ(pictures.result.status, 0) << pictures.result.diagnostics;
    pictures.atPause = dir.read("a.pbm");
    pictures.afterWait = dir.read("b.pbm");
    pictures.rolledOn = dir.read("c.pbm");
    pictures.state = dir.read("s.json");
    return pictures;
}

std::string keys(const std::string& key, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "key " + key + "\n";
    return lines;
}

// A roll from the first line, paused at the band after `bands`.
Pictures rolledTo(const JumpCase& c, int bands) { return run(c, firstRow, "key F3\n" + keys("Ins", bands)); }

void expectSame(const Pictures& expected, const Pictures& actual) {
    EXPECT_EQ(display_test::pictureDifference(expected.atPause, actual.atPause), "");
    EXPECT_EQ(actual.atPause, actual.afterWait) << "the pause did not stand";
    EXPECT_EQ(display_test::pictureDifference(expected.rolledOn, actual.rolledOn), "") << "after rolling on";
}

int readingLine(const std::string& state) {
    const boost::json::value value = boost::json::parse(state);
    const auto& line = value.as_object().at("readingLine");
    return line.is_null() ? -1 : static_cast<int>(line.as_int64());
}

class ParagraphJump : public testing::TestWithParam<JumpCase> {};

TEST_P(ParagraphJump, ForwardStandsTheNextParagraphAtTheMiddle) {
    const JumpCase& c = GetParam();
    // Three bands in, the line at the reading point is still the first.
    const Pictures jumped = run(c, firstRow, "key F3\n" + keys("Ins", 3) + "key Ctrl+Down\n");
    const int row = paragraphStart(1);
    expectSame(rolledTo(c, bandsWithRowAtMiddle(c, row)), jumped);
    EXPECT_EQ(readingLine(jumped.state), row - 10);
    // Twice more: two paragraphs on.
    const Pictures twice = run(c, firstRow, "key F3\n" + keys("Ctrl+Down", 3));
    EXPECT_EQ(display_test::pictureDifference(rolledTo(c, bandsWithRowAtMiddle(c, paragraphStart(3))).atPause,
                                              twice.atPause),
              "");
}

TEST_P(ParagraphJump, BackStandsTheParagraphsStartAndThenTheOneBefore) {
    const JumpCase& c = GetParam();
    // From the middle of paragraph 4: its start, then paragraph 3's; the
    // lines above it stand as a roll from the top would show them, though
    // this roll began below them.
    const int from = paragraphStart(4) + 2;
    const Pictures once = run(c, from, "key F2\nkey Ins\nkey Ctrl+Up\n");
    EXPECT_EQ(readingLine(once.state), paragraphStart(4) - 10);
    const Pictures jumped = run(c, from, "key F2\nkey Ins\nkey Ctrl+Up\nkey Ctrl+Up\n");
    expectSame(rolledTo(c, bandsWithRowAtMiddle(c, paragraphStart(3))), jumped);
    EXPECT_EQ(readingLine(jumped.state), paragraphStart(3) - 10);
}

TEST_P(ParagraphJump, InAPauseRedrawsAndStaysPaused) {
    const JumpCase& c = GetParam();
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    if (c.setupFile) dir.write("SETUP.DAT", setup(c));
    const std::string tape =
        "key F3\nkey Ins\nkey Space\nkey Ctrl+Down\npicture a.pbm\nwait 1500\npicture b.pbm\n"
        "state s.json\nkey x\nwait 1000\npicture c.pbm\nkey Esc\nscreen s.txt\n";
    const auto result = display_test::runScript(dir, {paragraphs(), firstRow, c.options, {}}, tape);
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    const int bands = bandsWithRowAtMiddle(c, paragraphStart(1));
    // The redraw shows the band it stands at; resumed, the roll goes on from it.
    const Pictures rolled = run(c, firstRow, "key F3\n" + keys("Ins", bands - 1));
    EXPECT_EQ(display_test::pictureDifference(rolled.atPause, dir.read("a.pbm")), "");
    EXPECT_EQ(dir.read("a.pbm"), dir.read("b.pbm"));
    EXPECT_EQ(display_test::pictureDifference(rolled.rolledOn, dir.read("c.pbm")), "");
    const boost::json::object state = boost::json::parse(dir.read("s.json")).as_object();
    EXPECT_EQ(state.at("paused"), true);
    EXPECT_EQ(state.at("readingLine"), paragraphStart(1) - 10);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, ParagraphJump,
    testing::Values(JumpCase{"vga_size1", Kind::Vga, {}, 1, true}, JumpCase{"vga_size2", Kind::Vga, {}, 2, true},
                    JumpCase{"vga_size3", Kind::Vga, {}, 3, true},
                    JumpCase{"ega_size2", Kind::Ega, {"--adapter", "ega"}, 2, true},
                    JumpCase{"cga_size1", Kind::Cga, {"--adapter", "cga"}, 1, true},
                    JumpCase{"cga_size2", Kind::Cga, {"--adapter", "cga"}, 2, true},
                    JumpCase{"hercules_letter_h", Kind::Hercules, {"--adapter", "hercules", "--", "h"}, 4, false},
                    JumpCase{"hercules_size2", Kind::Hercules, {"--adapter", "hercules"}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc after a jump returns to the editor at the line then rising, which
// lies below the one at the reading point.
TEST(ParagraphJumpExit, EscReturnsAtTheRisingLine) {
    const JumpCase vga{"vga", Kind::Vga, {}, 2, true};
    test::TempDir dir;
    dir.write("32col.fnt", display_test::fontFileImage(display_test::testFontValues()));
    dir.write("SETUP.DAT", setup(vga));
    const auto result = display_test::runScript(dir, {paragraphs(), firstRow, {}, {}},
                                                "key F3\nkey Ctrl+Down\nkey Esc\nscreen s.txt\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    // Esc is read at the band after the one the redraw stands at.
    const int bands = bandsWithRowAtMiddle(vga, paragraphStart(1));
    const int rising = firstRow + bands / display_test::bandsPerLine(Kind::Vga, 2);
    EXPECT_EQ(result.currentRow, rising);
    EXPECT_EQ(display_test::lineValue(dir.read("s.txt")), "00" + std::to_string(rising - 10));
}

// Ctrl+Up on the first paragraph's first line brings that line to the
// middle; Ctrl+Down in the last paragraph leaves the picture as it is.
TEST(ParagraphJumpEdges, NoParagraphBeyondTheEnds) {
    const JumpCase vga{"vga", Kind::Vga, {}, 2, true};
    // Back from the first line: the first line at the middle, as a roll
    // from the first line shows it there.
    const Pictures back = run(vga, firstRow, "key F3\n" + keys("Ins", 3) + "key Ctrl+Up\n");
    EXPECT_EQ(readingLine(back.state), 1);
    EXPECT_EQ(display_test::pictureDifference(rolledTo(vga, bandsWithRowAtMiddle(vga, firstRow)).atPause, back.atPause),
              "");
    const Pictures last = run(vga, paragraphStart(8), "key F2\n" + keys("Ins", 3) + "key Ctrl+Down\n");
    const Pictures lastPlain = run(vga, paragraphStart(8), "key F2\n" + keys("Ins", 4));
    EXPECT_EQ(display_test::pictureDifference(lastPlain.atPause, last.atPause), "");
}

}  // namespace
