/*
 * Reads the generated language model back from its ARPA text and checks it as a probability
 * distribution. readArpa turns the text into tables, and probability looks words up in them with
 * back-off, so the tests judge what the model means and not how its lines are laid out. Orders run
 * from one to three words.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "voice/language_model.h"

namespace {

// An ARPA model read back: log10 probabilities and back-off weights by n-gram.
struct ArpaModel {
    std::map<std::string, int> declared;  // "1" -> count
    std::map<std::vector<std::string>, std::pair<double, double>> grams;
    std::vector<std::string> vocabulary;
};

// The section header sets the order, and that tells how many words each later line holds. Counts
// come before the sections: "ngram 1=7" is stored as "1" with 7. The order is read from a single
// digit, so it must stay below 10.
ArpaModel readArpa(const std::string& text) {
    ArpaModel model;
    std::istringstream in(text);
    std::string line;
    int order = 0;
    while (std::getline(in, line)) {
        if (line.rfind("ngram ", 0) == 0) {
            model.declared[line.substr(6, line.find('=') - 6)] = std::stoi(line.substr(line.find('=') + 1));
        } else if (line.size() > 2 && line[0] == '\\' && line.find("-grams:") != std::string::npos) {
            order = line[1] - '0';
        } else if (!line.empty() && order > 0 && line[0] != '\\') {
            std::istringstream fields(line);
            double logProbability = 0;
            fields >> logProbability;
            std::vector<std::string> words(static_cast<std::size_t>(order));
            for (std::string& word : words) fields >> word;
            // An entry may end without a back-off weight; the zero then stands, which is log10 of
            // a weight of 1.
            double backOff = 0;
            fields >> backOff;
            model.grams[words] = {logProbability, backOff};
            if (order == 1) model.vocabulary.push_back(words[0]);
        }
    }
    return model;
}

// The probability of a word after a history, backing off as the format says.
double probability(const ArpaModel& model, std::vector<std::string> history, const std::string& word) {
    std::vector<std::string> gram = history;
    gram.push_back(word);
    if (const auto found = model.grams.find(gram); found != model.grams.end())
        return std::pow(10.0, found->second.first);
    // Ends the recursion: a word missing even from the single-word entries has no probability at
    // all.
    if (history.empty()) return 0;
    // The weight belongs to the full history, so it is looked up before the oldest word is
    // dropped. For "and thank" the search goes on with "thank", then with no history, multiplying
    // the weights on the way; an unlisted history weighs 1.
    const auto context = model.grams.find(history);
    const double backOff = context == model.grams.end() ? 1.0 : std::pow(10.0, context->second.second);
    history.erase(history.begin());
    return backOff * probability(model, history, word);
}

TEST(ScriptLanguageModel, DeclaresWhatItListsAndEveryHistorySumsToOne) {
    const std::vector<std::string> words{"the", "river", "and", "the", "water", "and", "the", "river", "runs"};
    const ArpaModel model = readArpa(voice::scriptLanguageModel(words));
    std::map<int, int> listed;
    for (const auto& [gram, values] : model.grams) ++listed[static_cast<int>(gram.size())];
    for (int order = 1; order <= 3; ++order)
        EXPECT_EQ(model.declared.at(std::to_string(order)), listed[order]) << order;
    ASSERT_EQ(listed[1], 7);  // five words, <s> and </s>

    for (const auto& [gram, values] : model.grams) {
        // Three-word entries are never a history in this model, and nothing follows the end of a
        // sentence.
        if (gram.size() > 2 || gram.back() == "</s>") continue;
        double sum = 0;
        for (const std::string& word : model.vocabulary) {
            // The sentence start only serves as history and is never predicted, so it has no share
            // in the sum.
            if (word != "<s>") sum += probability(model, gram, word);
        }
        EXPECT_NEAR(sum, 1.0, 1e-4) << gram.front() << (gram.size() > 1 ? " " + gram.back() : "");
    }
}

TEST(ScriptLanguageModel, MakesTheScriptsOrderTheLikeliest) {
    const std::vector<std::string> words{"good", "evening", "and", "thank", "you", "all", "for", "coming"};
    const ArpaModel model = readArpa(voice::scriptLanguageModel(words));
    // The eight words all differ, so "you" is the only word the script puts after "and thank".
    // With the bound of 0.1 below, it must come out more than four times as likely as a skip to
    // "coming".
    EXPECT_GT(probability(model, {"and", "thank"}, "you"), 0.4);
    // Any word may follow any other, if far less likely: a speaker skips.
    EXPECT_GT(probability(model, {"and", "thank"}, "coming"), 0.0);
    EXPECT_LT(probability(model, {"and", "thank"}, "coming"), 0.1);
}

}  // namespace
