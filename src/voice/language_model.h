#pragma once

#include <span>
#include <string>

namespace voice {

// An n-gram model of the script's words in the ARPA text format: trigrams
// of the script's order with absolute discounting, backing off to unigrams
// with one added to every count, so that any script word may follow any
// other (a speaker skips and repeats) while the script's own order stays by
// far the likeliest. The sequence is one sentence from <s> to </s>.
std::string scriptLanguageModel(std::span<const std::string> words);

}  // namespace voice
