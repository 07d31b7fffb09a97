#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

// The one store of the script: rows of exactly 32 code page 437 characters,
// the text rows framed by the "Top Of Text" and "End Of Text" banners and by
// filler rows, so that a window of 21 rows around any text line always has
// something to show.
namespace program {

inline constexpr int rowLength = 32;
inline constexpr std::array<int, 5> lineBufferCapacities{5025, 4025, 3025, 2025, 1025};

// A row outside 0 to the capacity: a fault of the code that asked, which no
// script or key can cause (the editor and the loaders keep to the text rows).
class RowOutOfRange : public std::out_of_range {
public:
    explicit RowOutOfRange(int row);
};

class LineBuffer {
public:
    static constexpr int firstTextRow = 11;

    // Creates rows 0 to capacity and blanks rows 1 to capacity - 10.
    void create(int capacity);

    int capacity() const { return capacity_; }
    int textLineCount() const { return capacity_ - 25; }
    int lastTextRow() const { return textLineCount() + 10; }

    std::string_view rowText(int row) const;
    void setRowText(int row, std::string_view text);
    bool isBlank(int row) const;
    std::optional<int> firstNonBlankRow() const;
    std::optional<int> lastNonBlankRow() const;
    void removeRow(int row);
    bool openRow(int row);
    void writeBanners();

private:
    char* rowData(int row);
    const char* rowData(int row) const;

    int capacity_ = 0;
    std::vector<char> rows_;
};

}  // namespace program
