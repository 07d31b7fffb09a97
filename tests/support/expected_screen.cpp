/*
 * Holds an expected 80 x 25 screen as characters and attributes and turns it into two texts, one
 * line for each row. A screen starts as spaces in attribute 7 and is filled by fromTexts, or by
 * put and recolour, which return the object so that calls can be chained. Cells are stored by row
 * * 80 + column from 0, while put and recolour count rows and columns from 1.
 */
#include "support/expected_screen.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "machine/code_page_437.h"

namespace test {

ExpectedScreen::ExpectedScreen() {
    characters_.fill(U' ');
    attributes_.fill(7);
}

ExpectedScreen ExpectedScreen::fromTexts(const std::string& screenText, const std::string& attrsText) {
    ExpectedScreen s;
    std::istringstream screen(screenText);
    std::istringstream attrs(attrsText);
    std::string line;
    for (int row = 0; row < 25 && std::getline(screen, line); ++row) {
        // A line that does not decode leaves its row as spaces.
        const std::vector<char32_t> cells = machine::decodeUtf8(line).value_or(std::vector<char32_t>{});
        for (std::size_t column = 0; column < cells.size() && column < 80; ++column) {
            s.characters_[static_cast<std::size_t>(row * 80) + column] = cells[column];
        }
    }
    for (int row = 0; row < 25 && std::getline(attrs, line); ++row) {
        std::istringstream words(line);
        int column = 0;
        for (std::string word; column < 80 && words >> word; ++column) {
            // Words are hexadecimal, so "1f" gives 31; one that is no number makes std::stoul
            // throw.
            s.attributes_[static_cast<std::size_t>(row * 80 + column)] =
                static_cast<std::uint8_t>(std::stoul(word, nullptr, 16));
        }
    }
    return s;
}

// Text that passes column 80 runs on into the next row: from row 1 column 80, the second character
// lands in cell 80, the start of row 2.
ExpectedScreen& ExpectedScreen::put(int row, int column, std::uint8_t attribute, std::string_view utf8) {
    int cell = (row - 1) * 80 + (column - 1);
    for (const char32_t c : machine::decodeUtf8(utf8).value_or(std::vector<char32_t>{})) {
        if (cell >= 0 && cell < 2000) {
            characters_[static_cast<std::size_t>(cell)] = c;
            attributes_[static_cast<std::size_t>(cell)] = attribute;
        }
        // Cells outside the screen are counted too, so the characters that do fall on it keep
        // their places.
        ++cell;
    }
    return *this;
}

// Both corners belong to the area. Unlike put, this checks no range, so rows must lie in 1 to 25
// and columns in 1 to 80; row 25 column 80 is cell 1999.
ExpectedScreen& ExpectedScreen::recolour(int row1, int column1, int row2, int column2, std::uint8_t attribute) {
    for (int row = row1; row <= row2; ++row) {
        for (int column = column1; column <= column2; ++column) {
            attributes_[static_cast<std::size_t>((row - 1) * 80 + column - 1)] = attribute;
        }
    }
    return *this;
}

std::string ExpectedScreen::screenText() const {
    std::string out;
    for (int cell = 0; cell < 2000; ++cell) {
        machine::appendUtf8(out, characters_[static_cast<std::size_t>(cell)]);
        if (cell % 80 == 79) out += '\n';
    }
    return out;
}

std::string ExpectedScreen::attrsText() const {
    std::string out;
    char hex[4];
    for (int cell = 0; cell < 2000; ++cell) {
        std::snprintf(hex, sizeof hex, "%02x", attributes_[static_cast<std::size_t>(cell)]);
        if (cell % 80) out += ' ';
        out += hex;
        if (cell % 80 == 79) out += '\n';
    }
    return out;
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string lineA;
    std::string lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "identical";
        // The second test catches an extra empty line at the end of one text, where both strings
        // are empty and compare equal.
        if (lineA != lineB || moreA != moreB) {
            return "line " + std::to_string(number) + "\n expected: " + lineA + "\n   actual: " + lineB;
        }
    }
}

}  // namespace test
