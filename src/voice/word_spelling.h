#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a word of the script is said: lower-case words as a pronouncing
// dictionary lists them, with numbers spelled out.
namespace voice {

// The words a token of the script is spoken as: "River" -> "river",
// "1999" -> "nineteen ninety nine", "21st" -> "twenty first", "3.5" ->
// "three point five", "40%" -> "forty percent", "&" -> "and". A token
// holds letters, digits, apostrophes, and . , : between digits; anything
// else makes nothing to say.
std::vector<std::string> spokenWords(std::string_view token);

// A whole number as words: 0 -> "zero", 1200 -> "one thousand two hundred".
std::vector<std::string> cardinalWords(std::uint64_t number);

}  // namespace voice
