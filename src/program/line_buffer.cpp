/*
 * Holds the script as one block of fixed 32-byte rows, addressed by row number through rowData,
 * which checks the range. create sizes the block and must run first; writeBanners then frames the
 * text rows, whose place follows from the capacity. Inserting and removing a line shifts the text
 * rows between the given row and the last one, so the banners below stay where they are.
 */
#include "program/line_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "machine/code_page_437.h"

namespace program {

namespace {

// The banner rows, written here as they look and stored as code page 437.
struct Banners {
    std::string filler = machine::cp437FromUtf8("▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    std::string topFrame = machine::cp437FromUtf8("▓▓▓▓▓▓▓╔═════════════════╗▓▓▓▓▓▓");
    std::string topText = machine::cp437FromUtf8("▓▓▓▓▓▓▓║   Top Of Text   ║▓▓▓▓▓▓");
    std::string topEdge = machine::cp437FromUtf8("═══════╩═════════════════╩══════");
    std::string endEdge = machine::cp437FromUtf8("═══════╦═════════════════╦══════");
    std::string endText = machine::cp437FromUtf8("▓▓▓▓▓▓▓║   End Of Text   ║▓▓▓▓▓▓");
    std::string endFrame = machine::cp437FromUtf8("▓▓▓▓▓▓▓╚═════════════════╝▓▓▓▓▓▓");
};

// Built on the first call and kept, so the conversion from UTF-8 runs once.
const Banners& banners() {
    static const Banners texts;
    return texts;
}

}  // namespace

RowOutOfRange::RowOutOfRange(int row)
    : std::out_of_range("line buffer row " + std::to_string(row) + " is outside the store") {}

void LineBuffer::create(int capacity) {
    capacity_ = capacity;
    // One row more than the capacity, because row 0 exists too: 1025 gives 1026 rows, or 32832
    // bytes.
    rows_.assign(static_cast<std::size_t>(capacity + 1) * rowLength, '\0');
    // For 1025 this blanks rows 1 to 1015, past the last text row, 1010. The rows left out hold
    // zero bytes, which isBlank does not take for blank.
    for (int row = 1; row <= capacity - 10; ++row) std::memset(rowData(row), ' ', rowLength);
}

char* LineBuffer::rowData(int row) {
    if (row < 0 || row > capacity_) throw RowOutOfRange(row);
    return rows_.data() + static_cast<std::size_t>(row) * rowLength;
}

const char* LineBuffer::rowData(int row) const {
    if (row < 0 || row > capacity_) throw RowOutOfRange(row);
    return rows_.data() + static_cast<std::size_t>(row) * rowLength;
}

// The view points into the store and has no terminating zero: later edits show through it, and
// another create can leave it dangling.
std::string_view LineBuffer::rowText(int row) const { return {rowData(row), rowLength}; }

void LineBuffer::setRowText(int row, std::string_view text) {
    char* data = rowData(row);
    const std::size_t kept = std::min<std::size_t>(text.size(), rowLength);
    // memmove allows text to be a view of this same store, and the test keeps an empty view's
    // possibly null pointer out of the call.
    if (kept > 0) std::memmove(data, text.data(), kept);
    std::memset(data + kept, ' ', rowLength - kept);
}

bool LineBuffer::isBlank(int row) const {
    // One comparison of the whole row: the state report asks for the last
    // line of text at every poll, across thousands of blank rows.
    static constexpr std::array<char, rowLength> blank = [] {
        std::array<char, rowLength> spaces{};
        spaces.fill(' ');
        return spaces;
    }();
    return std::memcmp(rowData(row), blank.data(), rowLength) == 0;
}

std::optional<int> LineBuffer::firstNonBlankRow() const {
    for (int row = firstTextRow; row <= lastTextRow(); ++row) {
        if (!isBlank(row)) return row;
    }
    return std::nullopt;
}

std::optional<int> LineBuffer::lastNonBlankRow() const {
    for (int row = lastTextRow(); row >= firstTextRow; --row) {
        if (!isBlank(row)) return row;
    }
    return std::nullopt;
}

void LineBuffer::removeRow(int row) {
    const int last = lastTextRow();
    // With 1010 as the last row, removing 1008 moves 1009 and 1010 up by one. Removing 1010 moves
    // nothing and only blanks it.
    if (row < last) {
        std::memmove(rowData(row), rowData(row + 1), static_cast<std::size_t>(last - row) * rowLength);
    }
    std::memset(rowData(last), ' ', rowLength);
}

bool LineBuffer::openRow(int row) {
    const int last = lastTextRow();
    // Tested before anything moves: the shift overwrites the last text row, so a line there makes
    // the insert fail with the store unchanged.
    if (!isBlank(last)) return false;
    if (row < last) {
        std::memmove(rowData(row + 1), rowData(row), static_cast<std::size_t>(last - row) * rowLength);
    }
    std::memset(rowData(row), ' ', rowLength);
    return true;
}

void LineBuffer::writeBanners() {
    const Banners& b = banners();
    // For a capacity of 1025 the count is 1000: the end banner takes rows 1011 to 1013, right
    // after the last text row, and filler runs from 1014 to 1020.
    const int count = textLineCount();
    for (int row = 1; row <= 7; ++row) setRowText(row, b.filler);
    setRowText(8, b.topFrame);
    setRowText(9, b.topText);
    setRowText(10, b.topEdge);
    setRowText(count + 11, b.endEdge);
    setRowText(count + 12, b.endText);
    setRowText(count + 13, b.endFrame);
    for (int row = count + 14; row <= count + 20; ++row) setRowText(row, b.filler);
}

}  // namespace program
