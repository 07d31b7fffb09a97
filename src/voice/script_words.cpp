/*
 * Scans each row from left to right, cutting it into tokens (letters with apostrophes, numbers, or
 * a lone "&"), and has each token spelled out as spoken words. Every word keeps its row and the
 * share of the row's text read once it is said, so one token can yield several words at increasing
 * fractions.
 */
#include "voice/script_words.h"

#include "voice/word_spelling.h"

namespace voice {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The end of a number that starts at begin: digits, with . , : between
// digits, then a percent sign or letters ("21st", "1960s").
std::size_t numberEnd(std::string_view text, std::size_t begin) {
    std::size_t end = begin;
    while (end < text.size()) {
        const char c = text[end];
        // A mark joins only with a digit after it: "1,000." ends before the full stop, while "3.5"
        // stays whole.
        const bool joins = (c == '.' || c == ',' || c == ':') && end + 1 < text.size() && isDigit(text[end + 1]);
        if (isDigit(c) || joins) ++end;
        else break;
    }
    if (end < text.size() && text[end] == '%') return end + 1;
    while (end < text.size() && isLetter(text[end])) ++end;
    return end;
}

}  // namespace

std::vector<ScriptWord> scriptWords(std::span<const std::string_view> rows, int firstRow) {
    std::vector<ScriptWord> words;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string_view text = rows[r];
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        // Zero for a blank row, but then the loop below does not run and nothing is divided by it.
        const double length = static_cast<double>(text.size());
        const int row = firstRow + static_cast<int>(r);
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            std::size_t end = i + 1;
            if (isLetter(c) || c == '\'') {
                while (end < text.size() && (isLetter(text[end]) || text[end] == '\'')) ++end;
            } else if (isDigit(c)) {
                end = numberEnd(text, i);
            } else if (c != '&') {
                ++i;
                continue;
            }
            const std::vector<std::string> spoken = spokenWords(text.substr(i, end - i));
            // The words of one token share its columns evenly.
            const double width = static_cast<double>(end - i);
            for (std::size_t k = 0; k < spoken.size(); ++k) {
                // If "21" in the row "In 21" is spoken as two words, they end at columns 4 and 5
                // of 5, giving fractions 0.8 and 1.0.
                const double endColumn =
                    static_cast<double>(i) + width * static_cast<double>(k + 1) / static_cast<double>(spoken.size());
                words.push_back({spoken[k], row, endColumn / length});
            }
            i = end;
        }
    }
    return words;
}

}  // namespace voice
