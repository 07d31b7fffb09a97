/*
 * Checks the bytes that turn one terminal image into the next by playing them into a small model
 * of a terminal. FakeTerminal starts from the image already shown, applies the output of
 * appendFrame, and must end with the wanted image, the wanted cursor position and no recorded
 * faults. It counts glyphs as well, so that a writer which repaints unchanged cells fails even
 * though the picture is right. Further tests look at the raw bytes for cursor changes and feed in
 * glyph values that a terminal could take for controls.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/terminal/frame_writer.h"
#include "machine/code_page_437.h"

namespace {

using host::terminal::CellImage;
using host::terminal::TerminalCell;
using host::terminal::TerminalCursor;

// A small terminal that understands what the frame writer sends: CUP, SGR,
// ED 2, cursor show/hide and shape; counts the glyphs written; fails on any
// control byte that is not part of an escape sequence.
struct FakeTerminal {
    CellImage screen;
    int row = 0;
    int column = 0;
    // The colours and attributes set by SGR, which stay in force for the glyphs that follow until
    // changed or reset.
    TerminalCell pen;
    int glyphsWritten = 0;
    bool cursorVisible = true;
    // Collects problems as text instead of stopping, so that one failed comparison with an empty
    // string lists them all.
    std::string faults;

    explicit FakeTerminal(const CellImage& start) : screen(start) {}

    void apply(const std::string& bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1b) {
                // escape returns the index after the sequence, so its bytes are never counted as
                // glyphs.
                i = escape(bytes, i);
                continue;
            }
            if (byte < 0x20 || byte == 0x7f) {
                faults += "control byte " + std::to_string(byte) + "; ";
                ++i;
                continue;
            }
            // A byte that cannot start a character may report length 0; taking at least one byte
            // lets the decoder reject it and the loop move on.
            const std::size_t length = std::max<std::size_t>(machine::utf8Start(byte).length, 1);
            const auto decoded = machine::decodeUtf8(bytes.substr(i, length));
            if (!decoded || decoded->size() != 1) {
                faults += "bad UTF-8; ";
                ++i;
                continue;
            }
            const char32_t glyph = (*decoded)[0];
            // Code points 80h to 9Fh are valid UTF-8, yet a terminal may obey them as controls:
            // 9Bh, for one, stands for Esc and [ together. Decoding alone would not catch them.
            if (glyph >= 0x80 && glyph < 0xa0) faults += "C1 control; ";
            // Glyphs outside the screen are not stored but still count. The column runs on past
            // the right edge without wrapping, so the writer has to position the cursor for each
            // row itself.
            if (row < screen.rows && column < screen.columns) {
                TerminalCell cell = pen;
                cell.glyph = glyph;
                screen.at(row, column) = cell;
            }
            ++glyphsWritten;
            ++column;
            i += length;
        }
    }

    std::size_t escape(const std::string& bytes, std::size_t at) {
        // Only sequences starting with Esc and [ are known. For others just the Esc is skipped,
        // and the bytes after it are then read as text.
        if (at + 1 >= bytes.size() || bytes[at + 1] != '[') {
            faults += "unknown escape; ";
            return at + 1;
        }
        std::size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        const std::string parameters = bytes.substr(at + 2, end - at - 2);
        // If the sequence is cut off, end equals the size; reading a const string there gives a
        // null character, which is reported below as an unexpected sequence.
        const char final = bytes[end];
        std::vector<int> numbers;
        // Private parameters, marked by a question mark, are left out here and compared as text
        // below.
        if (!parameters.empty() && parameters[0] != '?') {
            int value = 0;
            for (const char c : parameters) {
                if (c == ';') {
                    numbers.push_back(value);
                    value = 0;
                } else if (c >= '0' && c <= '9') {
                    value = value * 10 + (c - '0');
                }
            }
            // The last number has no semicolon after it and is added here: "1;31" gives 1 in the
            // loop and 31 at this point.
            numbers.push_back(value);
        }
        if (final == 'H') {
            // Positions count from 1 on the wire and from 0 here, so "3;4" becomes row 2, column
            // 3. Missing numbers mean the top left corner.
            row = numbers.size() > 0 ? numbers[0] - 1 : 0;
            column = numbers.size() > 1 ? numbers[1] - 1 : 0;
        } else if (final == 'm') {
            for (const int n : numbers) sgr(n);
        } else if (final == 'J') {
            for (TerminalCell& cell : screen.cells) cell = TerminalCell{};
        } else if (parameters == "?25" && (final == 'h' || final == 'l')) {
            cursorVisible = final == 'h';
        } else if (final != 'q') {
            // The cursor shape, which ends in q, is accepted without being modelled; anything else
            // unknown is a fault.
            faults += "unexpected sequence " + parameters + final + "; ";
        }
        return end + 1;
    }

    void sgr(int n) {
        // ANSI numbers its colours with red as 1 and blue as 4, the PC the other way round. SGR 31
        // therefore becomes 4, and its bright form 91 becomes 8 + 4 = 12. Bright backgrounds are
        // not accepted, so a writer that sends them fails.
        static constexpr int pcFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        if (n == 0) pen = TerminalCell{};
        else if (n == 5) pen.blink = true;
        else if (n == 4) pen.underline = true;
        else if (n >= 30 && n <= 37) pen.foreground = static_cast<std::uint8_t>(pcFromAnsi[n - 30]);
        else if (n >= 90 && n <= 97) pen.foreground = static_cast<std::uint8_t>(8 + pcFromAnsi[n - 90]);
        else if (n >= 40 && n <= 47) pen.background = static_cast<std::uint8_t>(pcFromAnsi[n - 40]);
        else faults += "unexpected SGR " + std::to_string(n) + "; ";
    }
};

CellImage filled(int columns, int rows, char32_t glyph) {
    CellImage image(columns, rows);
    for (TerminalCell& cell : image.cells) cell.glyph = glyph;
    return image;
}

struct FrameCase {
    const char* name;
    CellImage shown;
    CellImage next;
    int glyphsWritten;  // at most this many: short gaps may be rewritten
};

// Each case changes a copy of the same 80 by 25 image of dots, so the cells that differ are
// exactly those set here.
std::vector<FrameCase> frameCases() {
    std::vector<FrameCase> cases;
    const CellImage base = filled(80, 25, U'.');
    cases.push_back({"nothing_changed", base, base, 0});
    CellImage one = base;
    one.at(3, 4).glyph = U'X';
    cases.push_back({"one_glyph", base, one, 1});
    CellImage colour = base;
    colour.at(24, 79).foreground = 14;
    colour.at(24, 79).background = 1;
    colour.at(24, 79).blink = true;
    cases.push_back({"one_colour_in_the_last_cell", base, colour, 1});
    CellImage twoApart = base;
    twoApart.at(0, 0).glyph = U'A';
    twoApart.at(0, 40).glyph = U'B';
    cases.push_back({"two_far_apart", base, twoApart, 2});
    CellImage nearby = base;
    nearby.at(5, 10).glyph = U'A';
    nearby.at(5, 12).glyph = U'B';
    // Columns 10 and 12 change, and 11 between them may be written again, since one glyph is
    // shorter than a cursor movement. That makes three glyphs for two changes.
    cases.push_back({"short_gap_rewritten", base, nearby, 3});
    CellImage row = base;
    for (int column = 0; column < 80; ++column) row.at(12, column).glyph = U'\u2588';
    cases.push_back({"one_whole_row", base, row, 80});
    // Cells of an image with another size cannot be matched to the new ones, so all 2000 may be
    // written.
    cases.push_back({"size_changed_redraws_all", CellImage(100, 30), base, 80 * 25});
    return cases;
}

class FrameWriter : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameWriter, WritesOnlyChangedCellsAndReachesTheNextImage) {
    const FrameCase& c = GetParam();
    std::string out;
    // The same cursor is passed as old and new, so whatever is written comes from the cells alone.
    const TerminalCursor cursor{true, 2, 3, true};
    host::terminal::appendFrame(out, c.shown, cursor, c.next, cursor);
    // An unchanged frame must cost no bytes at all, not even a cursor sequence.
    if (c.glyphsWritten == 0) {
        EXPECT_TRUE(out.empty());
        return;
    }
    // After a change of size the model starts blank at the new size, as the old image would not
    // fit it.
    FakeTerminal terminal(c.shown.columns == c.next.columns ? c.shown : CellImage(c.next.columns, c.next.rows));
    terminal.apply(out);
    EXPECT_EQ(terminal.faults, "");
    EXPECT_LE(terminal.glyphsWritten, c.glyphsWritten);
    EXPECT_GE(terminal.glyphsWritten, 1);
    for (int r = 0; r < c.next.rows; ++r) {
        for (int col = 0; col < c.next.columns; ++col) {
            ASSERT_EQ(terminal.screen.at(r, col), c.next.at(r, col)) << "row " << r << " column " << col;
        }
    }
    EXPECT_TRUE(terminal.cursorVisible);
    // Writing cells moves the terminal's cursor, so the writer has to put it back even though the
    // cursor itself did not change.
    EXPECT_EQ(terminal.row, 2);
    EXPECT_EQ(terminal.column, 3);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameWriter, testing::ValuesIn(frameCases()),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(FrameWriterCursor, AMovedOrHiddenCursorAloneIsWritten) {
    const CellImage image = filled(80, 25, U' ');
    std::string out;
    host::terminal::appendFrame(out, image, {true, 0, 0, true}, image, {true, 5, 6, false});
    // Row 5, column 6 counted from 0 is 6;7 on the wire.
    EXPECT_NE(out.find("\x1b[6;7H"), std::string::npos);
    EXPECT_NE(out.find("\x1b[3 q"), std::string::npos) << "an underline cursor";
    out.clear();
    host::terminal::appendFrame(out, image, {true, 0, 0, true}, image, {false, 0, 0, true});
    // An exact comparison: hiding the cursor needs no movement and no shape.
    EXPECT_EQ(out, "\x1b[?25l");
}

TEST(FrameWriterGlyphs, NoCodeOrGlyphEverReachesTheTerminalAsAControl) {
    // Every code page 437 code and every control value a cell could hold.
    CellImage next(80, 25);
    // Runs on through all the groups, so each value has a cell of its own: 256 + 32 + 33 + 2 = 323
    // of the 2000 cells.
    int index = 0;
    for (int code = 0; code < 256; ++code) {
        next.cells[static_cast<std::size_t>(index++)].glyph = machine::cp437ToUnicode(static_cast<std::uint8_t>(code));
    }
    for (char32_t control = 0; control < 0x20; ++control) next.cells[static_cast<std::size_t>(index++)].glyph = control;
    for (char32_t control = 0x7f; control < 0xa0; ++control) {
        next.cells[static_cast<std::size_t>(index++)].glyph = control;
    }
    next.cells[static_cast<std::size_t>(index++)].glyph = 0xd800;  // a lone surrogate
    // One past the last Unicode code point. Like the surrogate it has no valid UTF-8 form, so the
    // writer must replace it or the model reports bad UTF-8.
    next.cells[static_cast<std::size_t>(index++)].glyph = 0x110000;
    std::string out;
    host::terminal::appendFrame(out, CellImage{}, {}, next, {});
    FakeTerminal terminal(CellImage(80, 25));
    terminal.apply(out);
    EXPECT_EQ(terminal.faults, "");
}

}  // namespace
