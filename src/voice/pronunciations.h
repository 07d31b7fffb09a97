#pragma once

#include <istream>
#include <set>
#include <string>

namespace voice {

struct Pronunciations {
    std::string dictionary;         // the entries found, one a line, as the full dictionary has them
    std::set<std::string> missing;  // words the dictionary does not list
};

// Picks the entries of these words from a pronouncing dictionary in the
// CMU format ("word PH ON EMES", variants as "word(2) ..."), so that the
// recogniser loads a dictionary of the script alone.
Pronunciations pronunciationsOf(std::istream& dictionary, const std::set<std::string>& words);

}  // namespace voice
