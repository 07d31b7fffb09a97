#pragma once

#include <span>
#include <string>
#include <vector>

namespace voice {

struct Alignment {
    int end = -1;           // index of the last script word the heard words reach
    int matched = 0;        // heard words that are the script's words on that path
    std::vector<int> path;  // for each heard word, the last script word said once it was heard
};

// Where the heard words leave the speaker in the script, when the last word
// spoken before them was script[from] (-1 before the first). The heard
// words are laid along the script from there, allowing for words misheard
// (another word in the script's place), words the speaker adds (ad-libs,
// noise heard as a word), words left out, and jumps: ahead when the speaker
// skips, back when the speaker repeats. Long jumps cost more than short ones
// but level off, so that a few words heard in order are evidence enough to
// follow a skip of a whole paragraph; words the script says often count
// for less, and a word heard right after the script word before it counts
// as much as the rarer of the word and the pair ("he" is everywhere, "had
// he" once). Jumps look at most backWords behind and aheadWords ahead of
// where the words would lead.
Alignment alignHeard(std::span<const std::string> script, int from, std::span<const std::string> heard);

// How many of the last heard words the alignment lays on consecutive words
// of the script, each the word heard, up to where it leaves the speaker:
// the words that confirm that place.
int confirmingWords(std::span<const std::string> script, std::span<const std::string> heard,
                    const Alignment& alignment);

inline constexpr int backWords = 60;
inline constexpr int aheadWords = 160;

}  // namespace voice
