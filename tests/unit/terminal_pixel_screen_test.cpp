// What the terminal host shows the graphics modes as: the choice from the
// terminal's answers or the command line, the pictures it sends as the
// framebuffer changes, and the marker over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/reading_marker.h"
#include "host/terminal/graphics_detection.h"
#include "host/terminal/marker_overlay.h"
#include "host/terminal/pixel_screen.h"

namespace {

using host::Bitmap;
using host::TerminalGraphicsChoice;
using host::terminal::GraphicsDetection;
using host::terminal::TerminalGraphics;

// A std::string, so that + joins it to literals, and a separate piece, so that its hex escape
// cannot run into the digits after it. The answers below are built from it during static
// initialisation, so it must be defined before them.
const std::string esc = "\x1b";

// One start of the terminal host: what the user asked for, what the terminal and its window said,
// and the choice that must come out.
struct ChoiceRow {
    const char* name;
    TerminalGraphicsChoice option;
    std::vector<std::string> answers;  // as the terminal sends them
    int windowCellWidth;               // TIOCGWINSZ's, 0 when it gives none
    int windowCellHeight;
    TerminalGraphics kind;
    // The cell the choice must carry: the window's when it gives one, else the terminal's answer,
    // else the fallback constants if graphics were asked for by name. It is 0 by 0 in the rows
    // that end in Braille.
    int cellWidth;
    int cellHeight;
    bool absurd = false;  // what the terminal said cannot be so, and a notice says it
};

void PrintTo(const ChoiceRow& row, std::ostream* out) { *out << row.name; }

class TerminalGraphicsChoiceTable : public testing::TestWithParam<ChoiceRow> {};

// Runs the calls in the order the detection needs: ask, take each answer, choose, and only then
// read the notice.
TEST_P(TerminalGraphicsChoiceTable, FollowsTheOptionTheAnswersAndTheWindow) {
    const ChoiceRow& row = GetParam();
    GraphicsDetection detection(row.option);
    const std::string questions = detection.ask(0);
    // Only Braille has nothing to ask. With Sixel or Kitty asked for by name the kind is settled,
    // but the questions still go out, because the answers can supply the cell size.
    EXPECT_EQ(questions.empty(), row.option == TerminalGraphicsChoice::Braille);
    for (const std::string& answer : row.answers) {
        // An answer with an absurd size must be accepted as a reply too; its absurdity shows in
        // the choice and the notice. The message leaves out the leading Esc so that it does not
        // act on the terminal running the test.
        EXPECT_EQ(detection.take(answer).status, host::terminal::ReplyStatus::Accepted) << answer.substr(1);
    }
    const GraphicsDetection::Choice choice = detection.choose(row.windowCellWidth, row.windowCellHeight);
    EXPECT_EQ(choice.kind, row.kind);
    EXPECT_EQ(choice.cellWidthPx, row.cellWidth);
    EXPECT_EQ(choice.cellHeightPx, row.cellHeight);
    // A notice must appear exactly when the size is absurd. A terminal that lacks graphics, or
    // whose cell size is unknown, falls back to Braille without one.
    EXPECT_EQ(detection.notice().empty(), !row.absurd) << detection.notice();
}

// In a device attributes reply the parameter 4 announces sixel graphics; plainAttributes has none,
// so Detect finds no sixel there.
const std::string sixelAttributes = esc + "[?63;1;2;4;6;9c";
const std::string plainAttributes = esc + "[?1;2c";
const std::string kittyOk = esc + "_Gi=31;OK" + esc + "\\";
// The height comes before the width in this reply: 18 and then 9 is a cell 9 pixels wide and 18
// high.
const std::string cellOf9By18 = esc + "[6;18;9t";

// The absurd rows show that a bad size is not passed over for a better source. The window of 65535
// pixels a side gives 65535 / 80 = 819 by 65535 / 25 = 2621, and the choice is Braille although
// the terminal answered 9 by 18; asking for Kitty by name does not override this either. A cell of
// 0 by 0 is different: it counts as no answer, and the window's size is used without a notice.
INSTANTIATE_TEST_SUITE_P(Terminals, TerminalGraphicsChoiceTable,
                         testing::Values(ChoiceRow{"sixel_terminal_cell_from_its_answer",
                                                   TerminalGraphicsChoice::Detect,
                                                   {cellOf9By18, sixelAttributes},
                                                   0,
                                                   0,
                                                   TerminalGraphics::Sixel,
                                                   9,
                                                   18},
                                         ChoiceRow{"the_windows_cell_before_the_answer",
                                                   TerminalGraphicsChoice::Detect,
                                                   {cellOf9By18, sixelAttributes},
                                                   10,
                                                   21,
                                                   TerminalGraphics::Sixel,
                                                   10,
                                                   21},
                                         ChoiceRow{"sixel_with_no_cell_size_stays_braille",
                                                   TerminalGraphicsChoice::Detect,
                                                   {sixelAttributes},
                                                   0,
                                                   0,
                                                   TerminalGraphics::Braille,
                                                   0,
                                                   0},
                                         ChoiceRow{"kitty_terminal",
                                                   TerminalGraphicsChoice::Detect,
                                                   {kittyOk, cellOf9By18, plainAttributes},
                                                   0,
                                                   0,
                                                   TerminalGraphics::Kitty,
                                                   9,
                                                   18},
                                         ChoiceRow{"tmux_answers_no_graphics",
                                                   TerminalGraphicsChoice::Detect,
                                                   {plainAttributes},
                                                   8,
                                                   16,
                                                   TerminalGraphics::Braille,
                                                   0,
                                                   0},
                                         ChoiceRow{"a_terminal_that_answers_nothing",
                                                   TerminalGraphicsChoice::Detect,
                                                   {},
                                                   8,
                                                   16,
                                                   TerminalGraphics::Braille,
                                                   0,
                                                   0},
                                         ChoiceRow{"sixel_asked_for_with_no_size_known",
                                                   TerminalGraphicsChoice::Sixel,
                                                   {},
                                                   0,
                                                   0,
                                                   TerminalGraphics::Sixel,
                                                   GraphicsDetection::fallbackCellWidthPx,
                                                   GraphicsDetection::fallbackCellHeightPx},
                                         ChoiceRow{"kitty_asked_for_in_a_sixel_terminal",
                                                   TerminalGraphicsChoice::Kitty,
                                                   {cellOf9By18, sixelAttributes},
                                                   0,
                                                   0,
                                                   TerminalGraphics::Kitty,
                                                   9,
                                                   18},
                                         ChoiceRow{"braille_asked_for_in_a_sixel_terminal",
                                                   TerminalGraphicsChoice::Braille,
                                                   {},
                                                   9,
                                                   18,
                                                   TerminalGraphics::Braille,
                                                   0,
                                                   0},
                                         ChoiceRow{"a_cell_of_a_hundred_thousand_pixels_answered",
                                                   TerminalGraphicsChoice::Detect,
                                                   {esc + "[6;100000;100000t", sixelAttributes},
                                                   0,
                                                   0,
                                                   TerminalGraphics::Braille,
                                                   0,
                                                   0,
                                                   true},
                                         ChoiceRow{"a_cell_of_no_pixels_is_no_size_known",
                                                   TerminalGraphicsChoice::Detect,
                                                   {esc + "[6;0;0t", sixelAttributes},
                                                   9,
                                                   18,
                                                   TerminalGraphics::Sixel,
                                                   9,
                                                   18},
                                         ChoiceRow{"a_window_of_65535_pixels_a_side",
                                                   TerminalGraphicsChoice::Detect,
                                                   {cellOf9By18, sixelAttributes},
                                                   819,
                                                   2621,
                                                   TerminalGraphics::Braille,
                                                   0,
                                                   0,
                                                   true},
                                         ChoiceRow{"kitty_asked_for_in_a_window_of_absurd_cells",
                                                   TerminalGraphicsChoice::Kitty,
                                                   {},
                                                   1000,
                                                   1000,
                                                   TerminalGraphics::Braille,
                                                   0,
                                                   0,
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest cells in the largest terminal would make a picture far
// beyond what any terminal shows: braille dots stand in, with a notice.
TEST(TerminalGraphicsDetection, APictureBeyondTheLargestIsShownAsBraille) {
    GraphicsDetection detection(TerminalGraphicsChoice::Detect);
    detection.ask(0);
    detection.take(cellOf9By18);
    detection.take(sixelAttributes);
    // The size is columns, then rows. With cells of 9 by 18 this terminal covers 9000 by 7200
    // pixels and is still accepted; the next one, at 18000 by 36000, is not.
    EXPECT_EQ(detection.choose(0, 0, {1000, 400}).kind, TerminalGraphics::Sixel);
    // Checked before the refusal, so that the notice found below can only come from it.
    EXPECT_TRUE(detection.notice().empty());
    EXPECT_EQ(detection.choose(0, 0, {2000, 2000}).kind, TerminalGraphics::Braille);
    EXPECT_NE(detection.notice().find("a picture of "), std::string::npos) << detection.notice();
    // The refusal stays with the detection: even an ordinary 80 by 25 terminal gets Braille
    // afterwards. The accepted size therefore has to be tried first.
    EXPECT_EQ(detection.choose(0, 0, {80, 25}).kind, TerminalGraphics::Braille) << "believed again";
}

// Goes through the ways a wait ends or never starts: the attributes reply arrives, the time runs
// out, or nothing was asked.
TEST(TerminalGraphicsDetection, AwaitsTheAnswersUntilTheAttributesOrTheWindowsEnd) {
    GraphicsDetection answered(TerminalGraphicsChoice::Detect);
    EXPECT_FALSE(answered.awaiting(0)) << "before asking";
    answered.ask(1000);
    EXPECT_TRUE(answered.awaiting(2000));
    answered.take(cellOf9By18);
    EXPECT_TRUE(answered.awaiting(3000)) << "the attributes come last";
    // It is the arrival of this reply that ends the wait, whatever it lists; the cell size before
    // it did not.
    answered.take(plainAttributes);
    EXPECT_FALSE(answered.awaiting(4000));

    GraphicsDetection silent(TerminalGraphicsChoice::Detect);
    silent.ask(0);
    // The window is half open: the last nanosecond before answerWindowNs still waits, and
    // answerWindowNs itself does not.
    EXPECT_TRUE(silent.awaiting(GraphicsDetection::answerWindowNs - 1));
    EXPECT_FALSE(silent.awaiting(GraphicsDetection::answerWindowNs));

    GraphicsDetection braille(TerminalGraphicsChoice::Braille);
    EXPECT_TRUE(braille.ask(0).empty());
    EXPECT_FALSE(braille.awaiting(1));
}

// Lights rows 0, 4, 8 and so on, 120 of the 480 rows used here, so that the picture is neither
// empty nor full.
Bitmap stripes(int width, int height) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; y += 4) {
        for (int x = 0; x < width; ++x) picture.set(x, y);
    }
    return picture;
}

TEST(TerminalPixelScreen, ClearsFirstThenSendsOnlyChangesAndAgainAfterAResize) {
    host::terminal::PixelScreen screen;
    // Cells of 10 by 20 pixels, with the limit left at its default.
    const GraphicsDetection::Choice sixel{TerminalGraphics::Sixel, 10, 20, {}};
    const Bitmap framebuffer = stripes(640, 480);
    // The three flags are mirror, flip and marker. The rolling argument is left to its default, so
    // the screen treats these as plain pictures.
    const std::string first = screen.show(framebuffer, {80, 25}, sixel, false, false, false);
    // The erase must be in the first output, since text may still stand where the picture goes.
    EXPECT_NE(first.find(esc + "[2J"), std::string::npos);
    EXPECT_NE(first.find(esc + "P"), std::string::npos) << "no sixel image";
    EXPECT_TRUE(screen.showing());
    // The screen remembers what it last showed; the same arguments must give an empty string, so
    // an idle frame costs the terminal nothing.
    EXPECT_EQ(screen.show(framebuffer, {80, 25}, sixel, false, false, false), "") << "nothing changed";
    // Only the terminal's size differs. The picture gets a new place and scale, so the old one has
    // to be erased even though the framebuffer is the same.
    const std::string resized = screen.show(framebuffer, {100, 30}, sixel, false, false, false);
    EXPECT_NE(resized.find(esc + "[2J"), std::string::npos);
    EXPECT_EQ(screen.leave(), "") << "a sixel picture goes with the text's own clearing";
    // Leaving must reset the state even when there was nothing to send.
    EXPECT_FALSE(screen.showing());
}

TEST(TerminalPixelScreen, KittyStripsAreDeletedOnLeavingAndWhenTheKindChanges) {
    host::terminal::PixelScreen screen;
    const GraphicsDetection::Choice kitty{TerminalGraphics::Kitty, 10, 20, {}};
    const Bitmap framebuffer = stripes(640, 480);
    const std::string first = screen.show(framebuffer, {80, 25}, kitty, false, false, false);
    // In the kitty protocol a=T sends an image and displays it at once, and a=d deletes images.
    EXPECT_NE(first.find(esc + "_Ga=T"), std::string::npos);
    const std::string asSixel =
        screen.show(framebuffer, {80, 25}, {TerminalGraphics::Sixel, 10, 20, {}}, false, false, false);
    // The deletion must be part of the output that brings the sixel picture. Kitty images are
    // placed apart from the text, so the new picture would not replace them.
    EXPECT_NE(asSixel.find("a=d"), std::string::npos) << "the kitty strips stayed";
    // Puts kitty strips up again, so that leave has something to delete; the output itself is of
    // no interest.
    screen.show(framebuffer, {80, 25}, kitty, false, false, false);
    EXPECT_NE(screen.leave().find("a=d"), std::string::npos);
}

// Every pixel a letter can light set (Hercules's letters reach column 658),
// the marker stands apart from all of them, at the picture's middle, turned
// with it; the picture is the framebuffer scaled into its place.
TEST(TerminalMarker, StandsBesideEveryPixelALetterCanLight) {
    // lettersReach is one past the last column a letter can light. At 640 of 640 no column is
    // free, so the marker must stand outside the scaled picture; Hercules leaves columns 659 to
    // 719 dark.
    const struct {
        const char* name;
        int framebufferWidth;
        int framebufferHeight;
        int lettersReach;
        int width;
        int height;
    } cases[] = {
        {"vga_sixel", 640, 480, 640, 800, 600},      {"ega_odd_size", 640, 350, 640, 333, 250},
        {"cga_kitty", 640, 200, 640, 1000, 750},     {"hercules", 720, 348, 659, 800, 600},
        {"hercules_small", 720, 348, 659, 160, 120},
    };
    for (const auto& c : cases) {
        // A solid block is the hardest case: whatever letters are drawn, they light a part of
        // these pixels, so a marker clear of the block is clear of them all.
        Bitmap framebuffer(c.framebufferWidth, c.framebufferHeight);
        for (int y = 0; y < c.framebufferHeight; ++y) {
            for (int x = 0; x < c.lettersReach; ++x) framebuffer.set(x, y);
        }
        for (const bool mirror : {false, true}) {
            for (const bool flip : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (mirror ? " mirrored" : "") + (flip ? " flipped" : ""));
                // The picture under test. What follows builds the same picture from its parts, the
                // layout, the scaled framebuffer and the marker's spans, and compares the two at
                // the end.
                const Bitmap shown = host::terminal::pictureWithMarker(framebuffer, c.width, c.height, mirror, flip);
                ASSERT_EQ(shown.width, c.width);
                ASSERT_EQ(shown.height, c.height);
                // The layout takes mirror but not flip: flip is passed only to the scaling and the
                // spans.
                const host::MarkedPicture marked = host::markedPicture(c.width, c.height, c.framebufferWidth, mirror);
                // Scaled to the size the layout gives the picture, which may be smaller than the
                // whole where the marker needs room.
                const Bitmap scaled = host::terminal::scaledPicture(framebuffer, marked.picture.width,
                                                                    marked.picture.height, mirror, flip);
                // The scaled picture moved to its place in the whole one, so that letters and
                // marker are compared in the same coordinates.
                Bitmap letters(c.width, c.height);
                for (int y = 0; y < scaled.height; ++y) {
                    for (int x = 0; x < scaled.width; ++x) {
                        if (scaled.pixel(x, y)) letters.set(marked.picture.x + x, marked.picture.y + y);
                    }
                }
                Bitmap marker(c.width, c.height);
                int rows = 0;
                long long rowSum = 0;
                for (const host::MarkerSpan& span : host::markerSpansOf(marked, flip)) {
                    ++rows;
                    rowSum += span.y;
                    // Spans are half open: x1 is the first column after the marker.
                    for (int x = span.x0; x < span.x1; ++x) {
                        marker.set(x, span.y);
                        // Not on a letter's pixel, nor next to one.
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx;
                            // A marker at the picture's edge has no neighbour on that side, and
                            // column -1 or the width must not be read.
                            if (nx >= 0 && nx < c.width) {
                                EXPECT_FALSE(letters.pixel(nx, span.y)) << x << "," << span.y;
                            }
                        }
                    }
                }
                // Keeps an empty marker from passing, since the checks in the loop would then
                // never run, and keeps the division below from dividing by zero.
                ASSERT_GT(rows, 2);
                // The middle of rows y to y + height - 1 is y + (height - 1) / 2: for 600 rows
                // from 0 it is 299.5. The tolerance of 0.6 lets a marker centred on row 299 or 300
                // pass and one a whole row off fail.
                EXPECT_NEAR(static_cast<double>(rowSum) / rows, marked.picture.y + (marked.picture.height - 1) / 2.0,
                            0.6);
                // Nothing else: the picture and the marker, and only they.
                Bitmap both = letters;
                // All three bitmaps have the same size, so their bytes line up and an OR of the
                // bytes joins the pixels.
                for (std::size_t i = 0; i < both.bits.size(); ++i) both.bits[i] |= marker.bits[i];
                EXPECT_EQ(shown, both);
            }
        }
    }
}

// Among braille dots the marker has a column of its own beside the picture,
// which is a column narrower for it: every dot of an all-white picture stays.
TEST(TerminalMarker, TakesAColumnOfItsOwnAmongBrailleDots) {
    // With every pixel lit, a cell that the marker covered or pushed out would show up in the
    // count of filled cells.
    Bitmap white(640, 480);
    std::fill(white.bits.begin(), white.bits.end(), 0xFF);
    for (const bool mirror : {false, true}) {
        const host::terminal::CellImage image = host::terminal::brailleWithMarker(white, 80, 25, mirror, false);
        // The reference: the same picture drawn without a marker into 79 columns, which is what
        // the marker's column leaves of the 80.
        const host::terminal::CellImage narrower = host::terminal::brailleImage(white, 79, 25, mirror, false);
        int markers = 0;
        int dots = 0;
        int markerColumn = -1;
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                const char32_t glyph = image.at(row, column).glyph;
                if (glyph == U'\u25B6' || glyph == U'\u25C0') {
                    ++markers;
                    markerColumn = column;
                    // The marker points right beside a normal picture and left beside a mirrored
                    // one.
                    EXPECT_EQ(glyph, mirror ? U'\u25C0' : U'\u25B6');
                    // Row 12 is the middle of rows 0 to 24.
                    EXPECT_EQ(row, 12);
                } else if (glyph != U' ') {
                    // Counts cells that are not blank, not single dots; a braille cell holds up to
                    // eight.
                    ++dots;
                }
            }
        }
        EXPECT_EQ(markers, 1);
        int narrowerDots = 0;
        // The comparison adds 0 or 1 for each cell, the same measure as the count above, so equal
        // totals mean that no filled cell was lost.
        for (const auto& cell : narrower.cells) narrowerDots += cell.glyph != U' ';
        EXPECT_EQ(dots, narrowerDots) << "a dot of the picture lost";
        for (int row = 0; row < 25; ++row) {
            if (row != 12) {
                // Outside the marker's own row its column must be blank, so that the marker stands
                // apart from the picture over the full height.
                EXPECT_EQ(image.at(row, markerColumn).glyph, U' ') << "the marker's column holds the picture";
            }
        }
    }
}

TEST(TerminalMarker, TheCellAtTheEdgeOfTheBraillePictureAtItsMiddle) {
    const host::terminal::DotArea area = host::terminal::brailleArea(100, 30);
    for (const bool mirror : {false, true}) {
        // Starts from an image with no picture in it, so that the glyph found below can only come
        // from placeMarker.
        host::terminal::CellImage image(100, 30);
        host::terminal::placeMarker(image, area, mirror, false);
        // A braille cell is two dots wide and four high, and a cell filled in part still counts,
        // so both divisions round up: 5 dots need (5 + 1) / 2 = 3 columns, and 9 dots need (9 + 3)
        // / 4 = 3 rows.
        const int columns = (area.widthDots + 1) / 2;
        const int rows = (area.heightDots + 3) / 4;
        // The area's top and left are in cells while its width and height are in dots, so only the
        // latter are converted before they are added.
        const int row = area.top + rows / 2;
        // Mirrored, the marker moves to the picture's last column, counted from its left edge and
        // not from the terminal's.
        const int column = mirror ? area.left + columns - 1 : area.left;
        EXPECT_EQ(image.at(row, column).glyph, mirror ? U'\u25C0' : U'\u25B6');
        EXPECT_EQ(image.at(row, column).foreground, host::terminal::markerCellColour);
    }
}

}  // namespace
