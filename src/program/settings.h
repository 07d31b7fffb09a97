#pragma once

#include <cstdint>

namespace program {

// The three numbers that tune the display. The delay's range, its step and
// the rules that change it are the pace's (services/pace.h).
struct Settings {
    std::int16_t drawSize = 2;          // pixel rows moved per scroll step
    std::int16_t smoothingFactor = 10;  // extra wait per line, in delay units
    double defaultDelay = 0;            // wait per scroll step, in delay units
};

}  // namespace program
