#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voice {

// A word of the script as it is spoken, and where it stands.
struct ScriptWord {
    std::string text;    // lower case, as a pronouncing dictionary lists it
    int row = 0;         // the line buffer row it is on
    double endFraction;  // how much of the row's text has been read when the word is said
};

// The spoken words of consecutive rows, the first being row firstRow, in
// reading order. Numbers are spelled out; a row's fractions are counted
// over its text, up to its last character that is not a space.
std::vector<ScriptWord> scriptWords(std::span<const std::string_view> rows, int firstRow);

}  // namespace voice
