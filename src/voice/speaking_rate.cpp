/*
 * Fits a least-squares line through recent positions in two passes, first for the means and then
 * for the slope. Both passes must skip the same old entries, and the last entry is taken as the
 * newest.
 */
#include "voice/speaking_rate.h"

#include <algorithm>

namespace voice {

double speakingRate(std::span<const SpokenAt> recent, double fallback) {
    if (recent.empty()) return std::clamp(fallback, slowestRate, fastestRate);
    const double newest = recent.back().seconds;
    double n = 0;
    double sumT = 0;
    double sumL = 0;
    double first = newest;
    for (const SpokenAt& at : recent) {
        if (newest - at.seconds > rateWindowSeconds) continue;
        first = std::min(first, at.seconds);
        n += 1;
        sumT += at.seconds;
        sumL += at.line;
    }
    if (n < 3 || newest - first < 1.0) return std::clamp(fallback, slowestRate, fastestRate);
    const double meanT = sumT / n;
    const double meanL = sumL / n;
    double covariance = 0;
    double variance = 0;
    for (const SpokenAt& at : recent) {
        if (newest - at.seconds > rateWindowSeconds) continue;
        covariance += (at.seconds - meanT) * (at.line - meanL);
        variance += (at.seconds - meanT) * (at.seconds - meanT);
    }
    return std::clamp(covariance / variance, slowestRate, fastestRate);
}

}  // namespace voice
