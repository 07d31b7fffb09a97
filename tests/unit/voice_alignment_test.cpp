/*
 * Checks how heard words are placed in a known script, given the position the speaker had before.
 * alignHeard returns the new position, the position after each heard word and the number of
 * matches; confirmingWords then takes that result, with the same heard words, and counts how many
 * at the end bear it out. Positions are indexes into the script, and -1 stands before its first
 * word. Expected places are looked up by word and occurrence, so they move with the text if the
 * script is edited.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "voice/word_alignment.h"

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A talk of 120 words, the same few small words many times over.
const std::vector<std::string> script = wordsOf(
    "good evening and thank you all for coming out tonight i want to talk about the river that runs through "
    "the middle of our town and about the people who have looked after it for more than a hundred years when my "
    "grandmother was a girl the water was so clear that you could count the stones on the bottom from the old "
    "stone bridge by the time my father was grown the mills had turned it brown and nobody swam there any more "
    "today the fish have come back and so have the children on summer afternoons that did not happen by itself "
    "it happened because ordinary neighbours gave their weekends to pull rubbish from the banks");

// The index of the nth (from 1) time a word comes in the script.
int at(const std::string& word, int nth = 1) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == word && --nth == 0) return static_cast<int>(i);
    }
    // No such occurrence. The value differs from -1, which is a real position, so a mistyped word
    // in a case does not pass for the start of the script.
    return -99;
}

// Both from and end name the last word already spoken, not the next one due: reading "good evening
// and thank" from -1 ends at 3, the index of "thank".
struct AlignCase {
    // Becomes part of the test's name, where gtest takes only letters, digits and underscores and
    // wants no name twice in a suite.
    const char* name;
    int from;
    const char* heard;
    int end;
};

class Alignment : public testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, LeavesTheSpeakerAt) {
    const AlignCase& c = GetParam();
    const voice::Alignment alignment = voice::alignHeard(script, c.from, wordsOf(c.heard));
    EXPECT_EQ(alignment.end, c.end) << "heard \"" << c.heard << "\" from " << c.from << ": ended at "
                                    << (alignment.end >= 0 ? script[static_cast<std::size_t>(alignment.end)] : "-");
}

// The cases mark the line between a skip and noise. From "tonight" at 9, "the water was" runs in
// order at 46 to 48 and moves the speaker to 48, though all three lie far ahead. From "thank" at
// 3, a lone "river" leaves them at 3, and so do scattered small words. Common words need their
// occurrence number: "was" at 48 is the second, the one at 43 being the first.
INSTANTIATE_TEST_SUITE_P(
    Speech, Alignment,
    testing::Values(AlignCase{"read_in_order", -1, "good evening and thank", at("thank")},
                    AlignCase{"nothing_heard", at("you"), "", at("you")},
                    AlignCase{"a_word_misheard", -1, "good evening and tank you", at("you")},
                    AlignCase{"a_word_added", -1, "good evening um and thank", at("thank")},
                    AlignCase{"a_word_left_out", -1, "good and thank you all", at("all")},
                    AlignCase{"misheard_first_words", -1, "on the the and thank you all", at("all")},
                    AlignCase{"skip_a_line", at("thank"), "want to talk about the river", at("river")},
                    AlignCase{"skip_a_paragraph", at("tonight"), "the water was so clear that you", at("you", 2)},
                    AlignCase{"skip_on_three_words_in_order", at("tonight"), "the water was", at("was", 2)},
                    AlignCase{"skip_on_three_small_words_in_order", at("tonight"), "my father was", at("was", 3)},
                    AlignCase{"one_far_word_is_not_a_skip", at("thank"), "river", at("thank")},
                    AlignCase{"small_words_here_and_there_are_not_a_skip", at("thank"), "the and the the", at("thank")},
                    AlignCase{"repeat_a_line", at("tonight"), "and thank you all for coming", at("coming")},
                    AlignCase{"go_on_after_an_ad_lib", at("tonight"), "let me tell you a quick story i want to talk",
                              at("talk")},
                    AlignCase{"from_before_the_start_to_the_end", at("neighbours"), "to pull rubbish from the banks",
                              static_cast<int>(script.size()) - 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConfirmCase {
    const char* name;
    int from;
    const char* heard;
    int confirming;
};

class ConfirmingWords : public testing::TestWithParam<ConfirmCase> {};

// The count runs back from the last word heard and stops where the script's order breaks. In "good
// evening um and thank" it takes "thank" and "and", then meets "um": 2. A misheard last word gives
// 0 however good the rest was. A skip before the first heard word costs nothing, so the four words
// after one all count.
TEST_P(ConfirmingWords, AreTheLastWordsHeardInTheScriptsOrder) {
    const ConfirmCase& c = GetParam();
    const std::vector<std::string> heard = wordsOf(c.heard);
    EXPECT_EQ(voice::confirmingWords(script, heard, voice::alignHeard(script, c.from, heard)), c.confirming);
}

INSTANTIATE_TEST_SUITE_P(Speech, ConfirmingWords,
                         testing::Values(ConfirmCase{"all_in_order", -1, "good evening and thank", 4},
                                         ConfirmCase{"nothing_heard", -1, "", 0},
                                         ConfirmCase{"last_word_misheard", -1, "good evening and tank", 0},
                                         ConfirmCase{"a_word_added_before_the_last_two", -1,
                                                     "good evening um and thank", 2},
                                         ConfirmCase{"a_word_left_out_before_the_last_two", -1, "good and thank", 2},
                                         ConfirmCase{"after_a_skip", at("tonight"), "the water was so", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path has one entry for each heard word, matched or not. The added "um" repeats the position
// of "evening", giving 0, 1, 1, 2, 3, and is the one word of five missing from matched.
TEST(Alignment, PathGivesThePositionAfterEachWord) {
    const voice::Alignment alignment = voice::alignHeard(script, -1, wordsOf("good evening um and thank"));
    EXPECT_EQ(alignment.path, (std::vector<int>{at("good"), at("evening"), at("evening"), at("and"), at("thank")}));
    EXPECT_EQ(alignment.matched, 4);
}

}  // namespace
