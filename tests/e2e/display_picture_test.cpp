/*
 * Checks the display's picture bit by bit against a computed one. Each case writes a font and, if
 * asked, a SETUP.DAT into a fresh directory, then runs the program with a tape that steps to a
 * chosen band, pauses and captures the screen. The same font, script, draw size and band count go
 * to the model, so any difference lies in how the program drew or moved the bands.
 */
#include <gtest/gtest.h>

#include "e2e/display_fixture.h"

namespace {

using display_test::Kind;

struct PictureCase {
    const char* name;
    Kind kind;
    std::vector<std::string> options;
    int drawSize;  // written to SETUP.DAT unless the command tail sets it
    // When false, no SETUP.DAT is written, but drawSize must still equal what the command tail
    // selects, since the model is given it.
    bool setupFile;
    int bands;  // the picture is taken while band N waits in a Space pause
};

// The lines have 37, 33 and 32 characters, so the first two run past the 32 that rows are padded
// to; the first also holds codes 1 and 200, outside printable ASCII.
const std::vector<std::string> script{
    std::string("Hello, World! ~{|}") + '\x01' + static_cast<char>(200) + "  end of line one",
    "The quick brown fox jumps 0123456",
    "abcdefghijklmnopqrstuvwxyzABCDEF",
};

// Every band is drawn on the bottom rows and then moved up: the picture at
// any band follows from the table of the adapter and the draw size.
class DisplayPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(DisplayPicture, MatchesTheModelAtTheBand) {
    const PictureCase& c = GetParam();
    test::TempDir dir;
    const auto font = display_test::testFontValues();
    dir.write("32col.fnt", display_test::fontFileImage(font));
    if (c.setupFile) dir.write("SETUP.DAT", display_test::setupFile(c.drawSize, 0, 0));
    std::string tape = "key F2\n";
    // Each Ins goes on by one band, so bands - 1 of them leave Space to pause at the wanted one:
    // none for band 1, 22 for band 23.
    for (int band = 1; band < c.bands; ++band) tape += "key Ins\n";
    tape += "key Space\npicture p.pbm\nkey Esc\n";
    const auto result = display_test::runScript(dir, {script, 11, c.options, {}}, tape);
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    // The pause falls after the band is drawn but before it is moved up, hence false for scrolled.
    const std::string expected = display_test::modelPicture(c.kind, c.drawSize, font, script, c.bands, false);
    EXPECT_EQ(display_test::pictureDifference(expected, dir.read("p.pbm")), "");
}

// Band numbers count from the start of the roll: on VGA at size 2 a line takes 42 / 2 = 21 bands,
// so band 23 is the second band of the second line.
INSTANTIATE_TEST_SUITE_P(
    Adapters, DisplayPicture,
    testing::Values(
        PictureCase{"vga_size1_first_band", Kind::Vga, {}, 1, true, 1},
        PictureCase{"vga_size1_second_line", Kind::Vga, {}, 1, true, 43},
        PictureCase{"vga_size2_first_band", Kind::Vga, {}, 2, true, 1},
        PictureCase{"vga_size2_fifth_band", Kind::Vga, {}, 2, true, 5},
        PictureCase{"vga_size2_second_line", Kind::Vga, {}, 2, true, 23},
        PictureCase{"vga_size3_last_band_of_line", Kind::Vga, {}, 3, true, 14},
        PictureCase{"vga_size3_third_line", Kind::Vga, {}, 3, true, 30},
        PictureCase{"vga_size5_draws_first_row_of_each_band", Kind::Vga, {}, 5, true, 12},
        PictureCase{"vga_size0_never_moves", Kind::Vga, {}, 0, true, 6},
        PictureCase{"ega_size1", Kind::Ega, {"--adapter", "ega"}, 1, true, 30},
        PictureCase{"ega_size2", Kind::Ega, {"--adapter", "ega"}, 2, true, 23},
        PictureCase{"ega_size3", Kind::Ega, {"--adapter", "ega"}, 3, true, 20},
        PictureCase{"cga_size1_loses_every_second_row", Kind::Cga, {"--adapter", "cga"}, 1, true, 25},
        PictureCase{"cga_size2_draws_every_row", Kind::Cga, {"--adapter", "cga"}, 2, true, 25},
        PictureCase{"cga_size3_leaves_bottom_row_empty", Kind::Cga, {"--adapter", "cga"}, 3, true, 8},
        PictureCase{"hercules_letter_h_line_end", Kind::Hercules, {"--adapter", "hercules", "--", "h"}, 4, false, 11},
        PictureCase{
            "hercules_letter_h_second_line", Kind::Hercules, {"--adapter", "hercules", "--", "h"}, 4, false, 15},
        PictureCase{"hercules_size1_hidden_rows_come_in", Kind::Hercules, {"--adapter", "hercules"}, 1, true, 2},
        PictureCase{"hercules_size1_two_lines", Kind::Hercules, {"--adapter", "hercules"}, 1, true, 24},
        PictureCase{"hercules_size2", Kind::Hercules, {"--adapter", "hercules"}, 2, true, 9}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
