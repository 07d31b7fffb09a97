#include "voice/word_alignment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

namespace voice {

namespace {

// Scores of one heard word, and the cost of a jump by the number of script
// words passed over (ahead: left unsaid; back: said again). A skipped word
// costs what a misheard one does; a long skip levels off at what three or
// four words heard in order are worth.
constexpr double matchScore = 1.0;
constexpr double misheardCost = 0.5;
constexpr double addedCost = 0.5;
constexpr double skipPerWord = 0.5;
constexpr double longSkipCost = 2.0;
constexpr double longSkipPerWord = 0.02;
constexpr double backCost = 2.0;
constexpr double backPerWord = 0.02;

constexpr double none = -std::numeric_limits<double>::infinity();

// The best way to stand at a position: its score, the matches on the way,
// and the position it came from at the word before.
struct Cell {
    double score = none;
    int matched = 0;
    std::size_t origin = 0;
    bool justMatched = false;  // the last heard word matched the script word here
};

bool better(const Cell& a, const Cell& b) { return a.score > b.score || (a.score == b.score && a.matched > b.matched); }

Cell charged(Cell cell, double cost) {
    cell.score -= cost;
    return cell;
}

// A jump leaves the word matched before it behind.
Cell jumpedFrom(Cell cell, double cost) {
    cell.justMatched = false;
    return charged(cell, cost);
}

// The best cell to stand at each position after a jump (or none): for each
// x, the maximum over y of v[y] less the cost of going from y to x, with
// y as its origin.
std::vector<Cell> afterJumps(const std::vector<Cell>& v) {
    const std::size_t n = v.size();
    std::vector<Cell> from = v;
    for (std::size_t y = 0; y < n; ++y) from[y].origin = y;
    std::vector<Cell> best = from;
    // Ahead the cost is the smaller of two straight lines: a running maximum
    // for each, carried one position further at a time.
    Cell shortRun;
    Cell longRun;
    for (std::size_t x = 1; x < n; ++x) {
        if (better(from[x - 1], shortRun)) shortRun = from[x - 1];
        shortRun = jumpedFrom(shortRun, skipPerWord);
        if (better(charged(from[x - 1], longSkipCost), longRun)) longRun = jumpedFrom(from[x - 1], longSkipCost);
        longRun = charged(longRun, longSkipPerWord);
        if (better(shortRun, best[x])) best[x] = shortRun;
        if (better(longRun, best[x])) best[x] = longRun;
    }
    Cell backRun;
    for (std::size_t x = n - 1; x-- > 0;) {
        if (better(charged(from[x + 1], backCost), backRun)) backRun = jumpedFrom(from[x + 1], backCost);
        backRun = charged(backRun, backPerWord);
        if (better(backRun, best[x])) best[x] = backRun;
    }
    return best;
}

}  // namespace

Alignment alignHeard(std::span<const std::string> script, int from, std::span<const std::string> heard) {
    const int count = static_cast<int>(script.size());
    from = std::clamp(from, -1, count - 1);
    if (heard.empty() || count == 0) return {from, 0, std::vector<int>(heard.size(), from)};
    // Positions -1 .. count - 1 (the last word said) inside the window, held
    // at index position - low.
    const int low = std::max(-1, from - backWords);
    const int high = std::min(count - 1, from + 2 * static_cast<int>(heard.size()) + aheadWords);
    const std::size_t width = static_cast<std::size_t>(high - low + 1);
    auto index = [&](int position) { return static_cast<std::size_t>(position - low); };
    auto word = [&](std::size_t p) -> const std::string& { return script[static_cast<std::size_t>(low) + p]; };

    // A word the script says often ("the", "and") tells little of where the
    // speaker is: it scores less, so that a few of them matched here and
    // there do not outweigh the cost of a jump.
    // Two words heard in the script's order tell as much as the rarer of
    // the word and the pair: "he" is everywhere, "had he" once.
    std::map<std::string_view, int> counts;
    std::map<std::pair<std::string_view, std::string_view>, int> pairCounts;
    const std::size_t first = low < 0 ? 1 : 0;
    for (std::size_t p = first; p < width; ++p) {
        ++counts[word(p)];
        if (p > first) ++pairCounts[{word(p - 1), word(p)}];
    }
    auto rarity = [](int count) { return matchScore / (1.0 + std::log2(static_cast<double>(count))); };
    std::vector<double> weights(width, 0.0);
    std::vector<double> pairWeights(width, 0.0);
    for (std::size_t p = first; p < width; ++p) {
        weights[p] = rarity(counts[word(p)]);
        pairWeights[p] = p > first ? std::max(weights[p], rarity(pairCounts[{word(p - 1), word(p)}])) : weights[p];
    }

    std::vector<Cell> v(width);
    v[index(from)] = {0.0, 0, index(from)};
    std::vector<std::vector<std::size_t>> origins;
    std::vector<Cell> next(width);
    for (const std::string& heardWord : heard) {
        const std::vector<Cell> jumped = afterJumps(v);
        std::vector<std::size_t>& came = origins.emplace_back(width, 0);
        for (std::size_t p = 0; p < width; ++p) {
            // The word is one the speaker added: the position stays.
            next[p] = jumpedFrom(v[p], addedCost);
            came[p] = p;
            // Or it is the next script word, said or misheard.
            if (p == 0 || jumped[p - 1].score == none) continue;
            Cell said = jumped[p - 1];
            if (word(p) == heardWord) {
                said.score += said.justMatched ? pairWeights[p] : weights[p];
                ++said.matched;
                said.justMatched = true;
            } else {
                said.score -= misheardCost;
                said.justMatched = false;
            }
            if (better(said, next[p])) {
                next[p] = said;
                came[p] = jumped[p - 1].origin;
            }
        }
        std::swap(v, next);
    }
    std::size_t best = index(from);
    for (std::size_t p = 0; p < width; ++p) {
        if (better(v[p], v[best])) best = p;
    }
    Alignment alignment{low + static_cast<int>(best), v[best].matched, std::vector<int>(heard.size())};
    std::size_t at = best;
    for (std::size_t i = heard.size(); i-- > 0;) {
        alignment.path[i] = low + static_cast<int>(at);
        at = origins[i][at];
    }
    return alignment;
}

int confirmingWords(std::span<const std::string> script, std::span<const std::string> heard,
                    const Alignment& alignment) {
    int count = 0;
    int expected = alignment.end;
    for (std::size_t i = alignment.path.size(); i-- > 0 && i < heard.size();) {
        const int at = alignment.path[i];
        if (at != expected || at < 0 || script[static_cast<std::size_t>(at)] != heard[i]) break;
        ++count;
        --expected;
    }
    return count;
}

}  // namespace voice
