/*
 * Turns adapter and mode into scan rates, and converts scan lines and timer ticks to and from
 * nanoseconds on the machine's clock.
 */
#include "machine/scan_rates.h"

#include <cmath>

#include "machine/video_modes.h"

namespace machine {

ScanRates scanRatesFor(Adapter adapter, std::uint8_t biosMode, bool herculesGraphics) {
    switch (adapter) {
    case Adapter::Vga:
        // The 480-line modes run at 60 Hz; every other VGA mode at 70 Hz,
        // all at the same line rate.
        if (biosMode == videoMode::vgaTwoColour || biosMode == videoMode::vgaGraphics) return {31469.0, 59.94};
        return {31469.0, 70.09};
    case Adapter::Ega: return {21850.0, 60.0};
    case Adapter::Cga: return {15700.0, 59.92};
    case Adapter::Hercules:
    case Adapter::Mda: (void)herculesGraphics; return {18430.0, 49.8};
    }
    return {31469.0, 70.09};
}

std::int64_t scanLinesToNs(std::int64_t lines, const ScanRates& rates) {
    return std::llround(static_cast<double>(lines) * 1e9 / rates.linesPerSecond);
}

std::uint32_t timerTicksAt(std::int64_t nowNs) {
    // A negative double has no defined conversion to unsigned.
    if (nowNs <= 0) return 0;
    return static_cast<std::uint32_t>(static_cast<double>(nowNs) * 1e-9 * timerTicksPerSecond);
}

std::int64_t timerTickStartNs(std::uint32_t tick) {
    // Rounding up keeps the result from falling before the tick: tick 1 starts at 54925401.15 ns,
    // so 54925402 is returned, where timerTicksAt already gives 1.
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(tick) * 1e9 / timerTicksPerSecond));
}

}  // namespace machine
