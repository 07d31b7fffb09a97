#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The 1-based position of the last occurrence of pattern in text, 0 when
// there is none.
int RINSTR(std::string_view text, std::string_view pattern);

// Converts plain text into rows of at most 32 characters, a byte at a time:
// CR ends a row, codes outside 32 to 126 are dropped, a row that reaches 32
// characters is broken after its last space (or cut hard when it has none),
// 0x1A ends the file. The rows stop at maxRows whichever way they are made.
class TextImport {
public:
    enum class Step {
        More,  // the byte is taken; the caller shows the spinner and polls Esc
        Stop,  // the file has ended (0x1A) or the rows are full
    };

    explicit TextImport(std::size_t maxRows) : maxRows_(maxRows) {}

    Step feed(std::uint8_t byte);
    // The text gathered after the last row break becomes the last row, when
    // there is room for it.
    void finish();

    // The line counter: the number of the row being converted, moved on when
    // a row is stored by a CR or a hard cut (a word-wrapped row leaves it).
    int counter() const { return counter_; }
    const std::vector<std::string>& rows() const { return rows_; }

private:
    void store(std::string text);

    std::size_t maxRows_;
    std::vector<std::string> rows_;
    std::string pending_;
    int counter_ = 0;
};

// A whole file converted as an import that nobody stops with Esc.
std::vector<std::string> importTextRows(std::span<const std::uint8_t> bytes, std::size_t maxRows);

}  // namespace files
