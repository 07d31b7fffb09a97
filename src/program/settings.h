#pragma once

#include <cstdint>

namespace settings {

// The three numbers that tune the display.
struct Settings {
    std::int16_t drawSize = 2;         // pixel rows moved per scroll step
    std::int16_t smoothingFactor = 10; // extra wait per line, in delay units
    double defaultDelay = 0;           // wait per scroll step, in delay units
};

inline constexpr double DelayStep = 5;
inline constexpr double DelayMin = 0;
inline constexpr double DelayMax = 500;

}  // namespace settings
