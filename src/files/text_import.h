#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/utf8.h"

namespace files {

// The 1-based position of the last occurrence of pattern in text, 0 when
// there is none.
int RINSTR(std::string_view text, std::string_view pattern);

// Converts plain text into rows of at most 32 characters, a byte at a time:
// CR, LF or CR LF ends a row, codes outside 32 to 126 are dropped, a row
// that reaches 32 characters is broken after its last space (or cut hard
// when it has none), 0x1A ends the file. UTF-8 text is shown as the stroke
// font can draw it (asciiEquivalent); bytes that are not UTF-8 are dropped.
// The rows stop at maxRows whichever way they are made.
class TextImport {
public:
    enum class Step {
        More,  // the byte is taken; the caller shows the spinner and polls Esc
        Stop,  // the file has ended (0x1A), or the rows are full and text was left out
    };

    explicit TextImport(std::size_t maxRows) : maxRows_(maxRows) {}

    // Once the rows are full, bytes are still taken (More) only to find out
    // whether the file holds more text: Stop, and cut(), at its first
    // character that is not a space.
    Step feed(std::uint8_t byte);
    // The text gathered after the last row break becomes the last row, when
    // there is room for it.
    void finish();

    // The line counter: the number of the row being converted, moved on when
    // a row is stored by a line end or a hard cut (a word-wrapped row leaves it).
    int counter() const { return counter_; }
    const std::vector<std::string>& rows() const { return rows_; }
    // Text of the file was left out because the rows were full.
    bool cut() const { return cut_; }

private:
    Step take(char32_t character);
    Step addText(std::string_view text);
    // Stores the pending text as a row at a line end or a hard cut.
    Step endRow();
    // Once the rows are full: Stop when pending text is left out.
    Step afterStore();
    bool full() const { return rows_.size() >= maxRows_; }

    std::size_t maxRows_;
    std::vector<std::string> rows_;
    std::string pending_;
    machine::Utf8Decoder decoder_;
    int counter_ = 0;
    bool afterCr_ = false;
    bool ended_ = false;
    bool cut_ = false;
};

// A whole file converted as an import that nobody stops with Esc.
std::vector<std::string> importTextRows(std::span<const std::uint8_t> bytes, std::size_t maxRows);

}  // namespace files
