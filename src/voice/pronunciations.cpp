/*
 * Filters a dictionary stream in one pass, holding one line at a time and keeping the lines whose
 * headword is wanted. Every wanted word begins as missing and is struck off at its first entry;
 * later variants still add their lines. Headwords are compared exactly, case included.
 */
#include "voice/pronunciations.h"

#include <string_view>

namespace voice {

Pronunciations pronunciationsOf(std::istream& dictionary, const std::set<std::string>& words) {
    Pronunciations found;
    found.missing = words;
    std::string line;
    while (std::getline(dictionary, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string::npos || space == 0) continue;
        std::string_view word(line.data(), space);
        // "read(2)" is the second way to say "read".
        if (word.back() == ')') {
            const std::size_t open = word.rfind('(');
            // A bracket at the very front belongs to the word itself, so cutting there would leave
            // nothing.
            if (open != std::string_view::npos && open > 0) word = word.substr(0, open);
        }
        const std::string key(word);
        if (!words.contains(key)) continue;
        found.dictionary += line;
        found.dictionary += '\n';
        found.missing.erase(key);
    }
    return found;
}

}  // namespace voice
