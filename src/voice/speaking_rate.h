#pragma once

#include <span>

namespace voice {

// The spoken position at the moment a word was heard to end.
struct SpokenAt {
    double seconds;  // machine time
    double line;     // row plus the fraction of it read
};

// How fast the speaker goes through the script, in lines a second: the
// slope of a straight line fitted to the positions of the last
// rateWindowSeconds. Fewer than three positions, or ones that span less
// than a second, give the fallback. The result lies between the bounds.
double speakingRate(std::span<const SpokenAt> recent, double fallback);

inline constexpr double rateWindowSeconds = 10.0;
inline constexpr double slowestRate = 0.05;
inline constexpr double fastestRate = 2.0;

}  // namespace voice
