#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// An expected text screen built from texts placed by row, column and
// attribute, written out in the format of the tape's screen and attrs files.
namespace test {

class ExpectedScreen {
public:
    ExpectedScreen();  // 80 x 25 spaces in attribute 07
    // A screen as the tape's screen and attrs files hold it.
    static ExpectedScreen fromTexts(const std::string& screenText, const std::string& attrsText);
    // row and column from 1; text in UTF-8 as it looks on the screen.
    ExpectedScreen& put(int row, int column, std::uint8_t attribute, std::string_view utf8);
    // Changes only the attributes of a rectangle.
    ExpectedScreen& recolour(int row1, int column1, int row2, int column2, std::uint8_t attribute);
    std::string screenText() const;
    std::string attrsText() const;

private:
    std::array<char32_t, 2000> characters_{};
    std::array<std::uint8_t, 2000> attributes_{};
};

// The first differing line of two screen or attrs texts, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual);

}  // namespace test
