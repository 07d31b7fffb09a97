#pragma once

#include <cstddef>
#include <random>
#include <string>

// Texts for the benchmarks of the import, the same on every run.
namespace bench {

// Words of a script, in lines of about 60 characters with DOS line ends.
inline std::string prose(std::size_t size) {
    static const char* words[] = {"the",  "speaker", "reads",     "slowly", "and",  "clearly", "to",   "a",
                                  "hall", "of",      "listeners", "who",    "wait", "for",     "each", "line"};
    std::mt19937 random(1);
    std::string text;
    std::size_t column = 0;
    while (text.size() < size) {
        const std::string word = words[random() % 16];
        text += word + " ";
        column += word.size() + 1;
        if (column > 60) {
            text += "\r\n";
            column = 0;
        }
    }
    text.resize(size);
    return text;
}

// Mostly bytes the import drops, so that the whole file is read before the
// rows are full.
inline std::string mostlyDropped(std::size_t size) {
    std::string text(size, '\x01');
    for (std::size_t k = 0; k < size; k += 50) text[k] = 'w';
    for (std::size_t k = 25; k < size; k += 2000) text[k] = '\r';
    return text;
}

}  // namespace bench
