#pragma once

#include <cstdint>
#include <vector>

namespace host::terminal {

// One character cell of the terminal as the host wants it shown.
struct TerminalCell {
    char32_t glyph = U' ';
    std::uint8_t foreground = 7;  // PC colour 0-15
    std::uint8_t background = 0;  // PC colour 0-7
    bool blink = false;
    bool underline = false;
    bool operator==(const TerminalCell&) const = default;
};

// The whole terminal, row after row.
struct CellImage {
    int columns = 0;
    int rows = 0;
    std::vector<TerminalCell> cells;

    CellImage() = default;
    CellImage(int columnCount, int rowCount)
        : columns(columnCount), rows(rowCount),
          cells(static_cast<std::size_t>(columnCount) * static_cast<std::size_t>(rowCount)) {}

    TerminalCell& at(int row, int column) { return cells[index(row, column)]; }
    const TerminalCell& at(int row, int column) const { return cells[index(row, column)]; }
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }
};

}  // namespace host::terminal
