/*
 * Counts the script's one-, two- and three-word sequences in maps, turns the counts into
 * probabilities and back-off weights, and writes them out as ARPA text. The counting must be
 * complete before the lambdas run, since they capture the maps by reference and look up entries
 * that have to exist. Each order's back-off weight depends on the order below: bigrams lean on
 * unigrams, trigrams on bigrams. The maps are sorted, so the same words give the same text.
 */
#include "voice/language_model.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace voice {

namespace {

// What each seen n-gram gives up for its history's back-off.
constexpr double discount = 0.5;
const std::string sentenceStart = "<s>";
const std::string sentenceEnd = "</s>";

using Bigram = std::pair<std::string, std::string>;
using Trigram = std::tuple<std::string, std::string, std::string>;

// p must be above zero to have a finite logarithm; seen n-grams qualify because a count of at
// least 1 less the discount leaves at least 0.5.
std::string log10Text(double p) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.6f", std::log10(p));
    return text.data();
}

// The back-off weight that gives a history's leftover mass to the words the
// lower order assigns, less what its seen words already have there.
double backOff(double leftover, double lowerSeen) {
    const double rest = 1.0 - lowerSeen;
    // When the seen words already hold all the lower order's mass, as for history "a" in the
    // script "a a", the division would be by about zero; a weight of 1 is written as log 0.
    return rest > 1e-9 ? leftover / rest : 1.0;
}

}  // namespace

std::string scriptLanguageModel(std::span<const std::string> words) {
    std::vector<std::string> sequence{sentenceStart};
    sequence.insert(sequence.end(), words.begin(), words.end());
    sequence.push_back(sentenceEnd);

    std::map<std::string, double> unigramCount;
    // Starts at 1 so that the sentence start gets no count: it is only ever a history, never a
    // word to predict.
    for (std::size_t i = 1; i < sequence.size(); ++i) unigramCount[sequence[i]] += 1;
    std::map<Bigram, double> bigramCount;
    std::map<std::string, double> bigramHistory;
    std::map<std::string, std::set<std::string>> bigramFollowers;
    for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
        bigramCount[{sequence[i], sequence[i + 1]}] += 1;
        bigramHistory[sequence[i]] += 1;
        bigramFollowers[sequence[i]].insert(sequence[i + 1]);
    }
    std::map<Trigram, double> trigramCount;
    std::map<Bigram, double> trigramHistory;
    std::map<Bigram, std::set<std::string>> trigramFollowers;
    for (std::size_t i = 0; i + 2 < sequence.size(); ++i) {
        trigramCount[{sequence[i], sequence[i + 1], sequence[i + 2]}] += 1;
        trigramHistory[{sequence[i], sequence[i + 1]}] += 1;
        trigramFollowers[{sequence[i], sequence[i + 1]}].insert(sequence[i + 2]);
    }

    double total = 0;
    for (const auto& [word, count] : unigramCount) total += count + 1;
    auto unigram = [&](const std::string& word) { return (unigramCount.at(word) + 1) / total; };
    auto bigram = [&](const std::string& history, const std::string& word) {
        return (bigramCount.at({history, word}) - discount) / bigramHistory.at(history);
    };
    auto bigramBackOff = [&](const std::string& history) {
        const auto found = bigramFollowers.find(history);
        if (found == bigramFollowers.end()) return 1.0;
        double seen = 0;
        for (const std::string& word : found->second) seen += unigram(word);
        // For the script "a b a", the history "a" occurs twice with two followers, so 0.5 * 2 / 2
        // = 0.5 is left over. Those followers hold 2/7 + 2/7 of the unigram mass, and the weight
        // is 0.5 / (3/7), about 1.17; a weight above 1 is valid.
        return backOff(discount * static_cast<double>(found->second.size()) / bigramHistory.at(history), seen);
    };
    auto trigramBackOff = [&](const Bigram& history) {
        const auto found = trigramFollowers.find(history);
        if (found == trigramFollowers.end()) return 1.0;
        double seen = 0;
        for (const std::string& word : found->second) seen += bigram(history.second, word);
        return backOff(discount * static_cast<double>(found->second.size()) / trigramHistory.at(history), seen);
    };

    std::string arpa = "\\data\\\n";
    // One more than was counted, for the sentence start, which is written separately below.
    arpa += "ngram 1=" + std::to_string(unigramCount.size() + 1) + "\n";
    arpa += "ngram 2=" + std::to_string(bigramCount.size()) + "\n";
    arpa += "ngram 3=" + std::to_string(trigramCount.size()) + "\n\n\\1-grams:\n";
    // -99 is the ARPA convention for a probability of zero; the entry is there to carry the
    // back-off weight.
    arpa += "-99.000000 " + sentenceStart + " " + log10Text(bigramBackOff(sentenceStart)) + "\n";
    for (const auto& [word, count] : unigramCount) {
        arpa += log10Text(unigram(word)) + " " + word;
        // Nothing follows the sentence end, so it is no history and has no weight.
        if (word != sentenceEnd) arpa += " " + log10Text(bigramBackOff(word));
        arpa += "\n";
    }
    arpa += "\n\\2-grams:\n";
    for (const auto& [pair, count] : bigramCount) {
        arpa += log10Text(bigram(pair.first, pair.second)) + " " + pair.first + " " + pair.second;
        if (pair.second != sentenceEnd) arpa += " " + log10Text(trigramBackOff(pair));
        arpa += "\n";
    }
    arpa += "\n\\3-grams:\n";
    for (const auto& [triple, count] : trigramCount) {
        const auto& [first, second, third] = triple;
        const double p = (count - discount) / trigramHistory.at({first, second});
        arpa.append(log10Text(p))
            .append(" ")
            .append(first)
            .append(" ")
            .append(second)
            .append(" ")
            .append(third)
            .append("\n");
    }
    arpa += "\n\\end\\\n";
    return arpa;
}

}  // namespace voice
