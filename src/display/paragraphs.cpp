/*
 * Finds paragraph starts by testing one row at a time, forward or back from a given row.
 */
#include "display/paragraphs.h"

#include <algorithm>

#include "program/line_buffer.h"

namespace display {

namespace {

using program::LineBuffer;

bool startsParagraph(const LineBuffer& lines, int row) {
    if (lines.isBlank(row)) return false;
    // The first text row is checked first, so the row above it is never tested for blankness.
    return row == LineBuffer::firstTextRow || lines.isBlank(row - 1);
}

}  // namespace

std::optional<int> nextParagraphStart(const LineBuffer& lines, int row, int lastRow) {
    const int last = std::min(lastRow, lines.lastTextRow());
    for (int r = std::max(row + 1, static_cast<int>(LineBuffer::firstTextRow)); r <= last; ++r) {
        if (startsParagraph(lines, r)) return r;
    }
    return std::nullopt;
}

std::optional<int> paragraphStartBack(const LineBuffer& lines, int row) {
    const int from = std::min(row, lines.lastTextRow());
    // Begins one row up, so a start moves back: with starts at 12 and 20 only, 20 and 15 both give
    // 12.
    for (int r = from - 1; r >= LineBuffer::firstTextRow; --r) {
        if (startsParagraph(lines, r)) return r;
    }
    if (from >= LineBuffer::firstTextRow && startsParagraph(lines, from)) return from;
    return std::nullopt;
}

}  // namespace display
