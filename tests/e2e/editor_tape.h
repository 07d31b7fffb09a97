#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <map>

#include "machine/code_page_437.h"
#include "support/expected_screen.h"
#include "support/tape_run.h"

// Reading the editor back from a tape's screen and attrs files: the text
// window's rows, the Pos and Line values, and a grid that a test can paint
// over to build the screen it expects a box to leave.
namespace editor_test {

// A text row of the script as the window shows it: padded to 32.
inline std::string row32(std::string_view text) {
    std::string row(text);
    row.resize(32, ' ');
    return row;
}

// Tape lines that type the text: the type-ahead buffer holds 15 keys, so
// a long text goes in several lines.
inline std::string typed(std::string_view text) {
    std::string lines;
    for (std::size_t at = 0; at < text.size(); at += 15) {
        lines.append("text ").append(text.substr(at, 15)).append("\n");
    }
    return lines;
}

inline std::string repeatLine(std::string_view line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(line).append("\n");
    return text;
}

class Grid {
public:
    Grid(const std::string& screen, const std::string& attrs) {
        std::istringstream lines(screen);
        std::string line;
        for (int row = 0; row < 25 && std::getline(lines, line); ++row) {
            const auto decoded = machine::decodeUtf8(line).value_or(std::vector<char32_t>{});
            for (std::size_t col = 0; col < 80 && col < decoded.size(); ++col)
                cell(row + 1, int(col) + 1) = decoded[col];
        }
        std::istringstream hex(attrs);
        for (std::size_t i = 0; i < attributes_.size(); ++i) {
            unsigned value = 0;
            if (!(hex >> std::hex >> value)) break;
            attributes_[i] = static_cast<std::uint8_t>(value);
        }
    }

    Grid& put(int row, int column, std::uint8_t attribute, std::string_view utf8) {
        int index = (row - 1) * 80 + column - 1;
        for (const char32_t c : machine::decodeUtf8(utf8).value_or(std::vector<char32_t>{})) {
            characters_[std::size_t(index)] = c;
            attributes_[std::size_t(index)] = attribute;
            ++index;
        }
        return *this;
    }

    Grid& recolour(int row1, int column1, int row2, int column2, std::uint8_t attribute) {
        for (int row = row1; row <= row2; ++row) {
            for (int column = column1; column <= column2; ++column) {
                attributes_[std::size_t((row - 1) * 80 + column - 1)] = attribute;
            }
        }
        return *this;
    }

    // UTF-8 of count cells from (row, column).
    std::string text(int row, int column, int count) const {
        std::string out;
        for (int i = 0; i < count; ++i) {
            machine::appendUtf8(out, characters_[std::size_t((row - 1) * 80 + column - 1 + i)]);
        }
        return out;
    }

    std::string screenText() const {
        std::string out;
        for (int row = 1; row <= 25; ++row) out += text(row, 1, 80) + "\n";
        return out;
    }

    std::string attrsText() const {
        std::string out;
        char hex[4];
        for (std::size_t i = 0; i < attributes_.size(); ++i) {
            std::snprintf(hex, sizeof hex, "%02x", attributes_[i]);
            if (i % 80) out += ' ';
            out += hex;
            if (i % 80 == 79) out += '\n';
        }
        return out;
    }

private:
    char32_t& cell(int row, int column) { return characters_[std::size_t((row - 1) * 80 + column - 1)]; }

    std::array<char32_t, 2000> characters_{};
    std::array<std::uint8_t, 2000> attributes_{};
};

// Compares a tape's screen and attrs files with the expected screen.
template <typename Expected>
void expectScreen(const test::TempDir& dir, const Expected& expected, const std::string& screenFile,
                  const std::string& attrsFile) {
    const std::string screen = dir.read(screenFile);
    const std::string attrs = dir.read(attrsFile);
    EXPECT_EQ(expected.screenText(), screen) << test::firstDifference(expected.screenText(), screen);
    EXPECT_EQ(expected.attrsText(), attrs) << test::firstDifference(expected.attrsText(), attrs);
}

// What the editor shows: the text window around the current line and the
// two status values.
struct EditorView {
    explicit EditorView(const std::string& screen) : grid(screen, "") {}
    // offset -10 to 10 from the current line (screen row 13).
    std::string row(int offset) const { return grid.text(13 + offset, 24, 32); }
    int pos() const { return std::stoi(grid.text(25, 35, 2)); }
    int line() const { return std::stoi(grid.text(25, 46, 4)); }
    Grid grid;
};

// A script built by keys, then what the window shows: rows by their offset
// from the current line (text rows padded to 32), and the Line and Pos values.
struct EditCase {
    const char* name;
    std::string tape;
    std::map<int, std::string> rows;
    int line;
    int pos;
    std::vector<std::string> options = {};
};

inline void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

inline void expectView(const EditCase& c) {
    test::TempDir dir;
    const auto result = test::runTape(dir, c.tape + "screen s.txt\n", c.options);
    ASSERT_EQ(result.status, 0) << result.messages();
    const EditorView view(dir.read("s.txt"));
    for (const auto& [offset, text] : c.rows) {
        const bool banner = text.find("═") != std::string::npos;
        EXPECT_EQ(view.row(offset), banner ? text : row32(text)) << "row at offset " << offset;
    }
    EXPECT_EQ(view.line(), c.line);
    EXPECT_EQ(view.pos(), c.pos);
}

}  // namespace editor_test
