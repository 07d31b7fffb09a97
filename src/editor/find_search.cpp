/*
 * Searches the script by copying each row and the one after it, in capitals, into one window and
 * looking for the capitalised needle there. searchLines does this in two passes so that the search
 * wraps round and the current row comes last, which lets a repeated search move on to a later
 * match.
 */
#include "editor/find_search.h"

#include <array>

#include "program/line_buffer.h"
#include "services/input.h"

namespace editor {

namespace {

// The full block heads every window, so that a match always lies at a
// position above 1: the needle holds only characters 32 to 126 and can
// never match the block itself.
constexpr char windowMark = static_cast<char>(219);

std::optional<FoundAt> searchRows(const program::LineBuffer& lines, std::string_view needle, int from, int to) {
    std::array<char, 1 + 2 * program::rowLength> window{};
    window[0] = windowMark;
    const std::string_view text(window.data(), window.size());
    for (int row = from; row <= to; ++row) {
        const std::string_view upper = lines.rowText(row);
        // For the last text row this reads one row further, so the buffer must hold a row after
        // it.
        const std::string_view lower = lines.rowText(row + 1);
        for (std::size_t i = 0; i < program::rowLength; ++i) {
            const char a = upper[i];
            const char b = lower[i];
            window[1 + i] = (a >= 'a' && a <= 'z') ? static_cast<char>(a - 32) : a;
            window[1 + program::rowLength + i] = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : b;
        }
        const std::size_t at = text.find(needle);
        // An empty needle matches at 0, the place of the mark, and so counts as not found.
        if (at == std::string_view::npos || at == 0) continue;
        const int column = static_cast<int>(at);
        // With the mark at index 0, an index is also a column: 5 is column 5 of row, and 33 is
        // column 1 of row + 1.
        if (column > program::rowLength) return FoundAt{row + 1, column - program::rowLength};
        return FoundAt{row, column};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FoundAt> searchLines(const program::LineBuffer& lines, std::string_view searchText, int currentRow) {
    const std::string needle = services::upperCaseKey(searchText);
    if (auto found = searchRows(lines, needle, currentRow + 1, lines.lastTextRow())) return found;
    return searchRows(lines, needle, program::LineBuffer::firstTextRow, currentRow);
}

}  // namespace editor
