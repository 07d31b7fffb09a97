/*
 * Builds the terminal output for one frame by comparing the cells shown with the cells wanted.
 * appendFrame tracks the pen and the cursor position its own output leaves behind, so it sends a
 * colour or move sequence only when the next glyph needs one. That holds only if the terminal
 * still shows `shown` and each glyph advances the cursor by one column.
 */
#include "host/terminal/frame_writer.h"

#include <array>

#include "machine/code_page_437.h"

namespace host::terminal {

namespace {

// PC colour order (blue before red) to the ANSI order (red before blue).
constexpr std::array<int, 8> ansiColour{0, 4, 2, 6, 1, 5, 3, 7};

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

void appendPen(std::string& out, const TerminalCell& cell) {
    // Starting from 0 resets everything, so blink or underline of the previous pen cannot carry
    // over.
    out += "\x1b[0";
    if (cell.blink) out += ";5";
    if (cell.underline) out += ";4";
    const int foreground = cell.foreground & 15;
    out += ';';
    // Colours 8 to 15 use the bright range from 90: colour 9 has low bits 1, mapped to 4, giving
    // 94.
    appendNumber(out, (foreground < 8 ? 30 : 90) + ansiColour[static_cast<std::size_t>(foreground & 7)]);
    out += ';';
    appendNumber(out, 40 + ansiColour[static_cast<std::size_t>(cell.background & 7)]);
    out += 'm';
}

bool samePen(const TerminalCell& a, const TerminalCell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink &&
           a.underline == b.underline;
}

void appendMove(std::string& out, int row, int column) {
    out += "\x1b[";
    // Rows and columns count from 0 here but from 1 in the escape sequence.
    appendNumber(out, row + 1);
    out += ';';
    appendNumber(out, column + 1);
    out += 'H';
}

}  // namespace

char32_t printableGlyph(char32_t glyph) {
    if (glyph < 0x20 || (glyph >= 0x7f && glyph < 0xa0)) return U' ';
    // Surrogates and values past U+10FFFF are not characters UTF-8 can carry, so they become
    // spaces too.
    if (glyph > 0x10ffff || (glyph >= 0xd800 && glyph < 0xe000)) return U' ';
    return glyph;
}

void appendFrame(std::string& out, const CellImage& shown, const TerminalCursor& shownCursor, const CellImage& next,
                 const TerminalCursor& cursor) {
    // Cells of `shown` are read only when both sizes match; otherwise its indexes would not
    // correspond to those of `next`.
    const bool whole = shown.columns != next.columns || shown.rows != next.rows;
    bool anyWritten = false;
    bool penKnown = false;
    TerminalCell pen;
    // Where the terminal's cursor stands after the last glyph; -1: unknown.
    int cursorRow = -1;
    int cursorColumn = -1;
    if (whole) {
        out += "\x1b[?25l\x1b[0;37;40m\x1b[2J";
        anyWritten = true;
    }
    for (int row = 0; row < next.rows; ++row) {
        for (int column = 0; column < next.columns; ++column) {
            const TerminalCell& cell = next.at(row, column);
            if (!whole && shown.at(row, column) == cell) continue;
            if (!anyWritten) {
                out += "\x1b[?25l";  // no cursor flicker while cells change
                anyWritten = true;
            }
            if (row != cursorRow || column != cursorColumn) {
                // With the cursor at column 10 and the next change at column 12, cells 10 and 11
                // are sent again; they come from `next`, so the picture is unaffected.
                if (row == cursorRow && column > cursorColumn && column - cursorColumn <= 3) {
                    // Rewriting a short gap costs less than a move.
                    for (int gap = cursorColumn; gap < column; ++gap) {
                        const TerminalCell& between = next.at(row, gap);
                        if (!penKnown || !samePen(pen, between)) appendPen(out, between);
                        pen = between;
                        penKnown = true;
                        machine::appendUtf8(out, printableGlyph(between.glyph));
                    }
                } else {
                    appendMove(out, row, column);
                }
            }
            if (!penKnown || !samePen(pen, cell)) appendPen(out, cell);
            pen = cell;
            penKnown = true;
            machine::appendUtf8(out, printableGlyph(cell.glyph));
            cursorRow = row;
            cursorColumn = column + 1;
            // Forgetting the row forces an absolute move before the next glyph, whichever way the
            // terminal behaved at its edge.
            if (cursorColumn >= next.columns) cursorRow = -1;  // the terminal may or may not have wrapped
        }
    }
    // A cursor change alone still goes on to the placement below.
    if (!anyWritten && cursor == shownCursor) return;
    if (penKnown) out += "\x1b[0m";
    // A cursor beyond the image's last row or column is hidden. Showing it here also undoes the
    // hiding done before the first cell was written.
    if (cursor.visible && cursor.row < next.rows && cursor.column < next.columns) {
        appendMove(out, cursor.row, cursor.column);
        // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC's cursor blinks.
        out += cursor.block ? "\x1b[1 q" : "\x1b[3 q";
        out += "\x1b[?25h";
    } else {
        out += "\x1b[?25l";
    }
}

}  // namespace host::terminal
