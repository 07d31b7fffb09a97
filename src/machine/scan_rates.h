#pragma once

#include <cstdint>

#include "machine/adapter.h"

namespace machine {

// How fast the adapter scans in its current mode. Waits of the program are
// counted in scan lines, so their length follows the adapter, not the host.
struct ScanRates {
    double linesPerSecond;
    double framesPerSecond;
};

// biosMode is the BIOS video mode; herculesGraphics is the card's own
// graphics mode, which the BIOS knows nothing of.
ScanRates scanRatesFor(Adapter adapter, std::uint8_t biosMode, bool herculesGraphics);

// The length of n scan lines in nanoseconds, rounded to the nearest.
std::int64_t scanLinesToNs(std::int64_t lines, const ScanRates& rates);

// The 8253 timer runs at 1193182 Hz and the BIOS counts a tick every 65536
// counts: about 18.2 ticks a second.
inline constexpr double timerTicksPerSecond = 1193182.0 / 65536.0;
std::uint32_t timerTicksAt(std::int64_t nowNs);
std::int64_t timerTickStartNs(std::uint32_t tick);

}  // namespace machine
