/*
 * Status bits are not stored: a read derives them from the clock and the current scan rates, while
 * Hercules and CMOS values are registers latched by earlier writes. Both register files take an
 * index write first, which then holds for later data accesses. The status wait shares its phase
 * functions with the reads, so it can sleep to the next instant a tested bit may change and then
 * read the port again.
 */
#include <algorithm>
#include <cmath>

#include "machine/dos/dos.h"
#include "machine/machine.h"

// The I/O ports the program touches: the display status ports, the Hercules
// card's registers and the CMOS clock's register file.
namespace machine {

namespace {

struct Phase {
    std::int64_t periodNs;
    std::int64_t activeNs;  // the signal is active for this long at the end of each period
};

// The signal is active in [period - active, period) of every period.
bool isActive(const Phase& phase, std::int64_t t) {
    // The second remainder keeps the position within the period when t is negative, where % alone
    // gives a negative result.
    const std::int64_t within = ((t % phase.periodNs) + phase.periodNs) % phase.periodNs;
    return within >= phase.periodNs - phase.activeNs;
}

// The result is strictly later than t, so a sleeper makes progress. With a period of 100 active
// for its last 20, t = 50 gives 80 and t = 80 gives 100.
std::int64_t nextEdge(const Phase& phase, std::int64_t t) {
    const std::int64_t start = t - (((t % phase.periodNs) + phase.periodNs) % phase.periodNs);
    const std::int64_t rise = start + phase.periodNs - phase.activeNs;
    return t < rise ? rise : start + phase.periodNs;
}

Phase linePhase(const ScanRates& rates) {
    const auto period = static_cast<std::int64_t>(std::llround(1e9 / rates.linesPerSecond));
    return {period, period / 5};
}

Phase framePhase(const ScanRates& rates) {
    const auto period = static_cast<std::int64_t>(std::llround(1e9 / rates.framesPerSecond));
    const auto line = static_cast<std::int64_t>(std::llround(1e9 / rates.linesPerSecond));
    // Retrace lasts 16 lines: at 31469 lines a second, 16 * 31777 = 508432 ns.
    return {period, 16 * line};
}

}  // namespace

bool Machine::herculesGraphics() const {
    // Either register bit alone leaves the card in text.
    return config_.adapter == Adapter::Hercules && (herculesConfig_ & 0x01) != 0 && (herculesModeControl_ & 0x02) != 0;
}

std::uint8_t Machine::in(std::uint16_t port) {
    const std::int64_t t = frontend_.nowNs();
    const ScanRates rates = scanRates();
    const bool mono = isMonochrome(config_.adapter);
    switch (port) {
    case 0x3BA: {
        if (!mono) return 0xFF;
        // Bit 7 rests high and drops during retrace, the reverse of bit 3 on 3DAh.
        std::uint8_t value = 0xF0;
        if (isActive(linePhase(rates), t)) value |= 0x01;
        // Only the Hercules card drives bit 7, from its vertical retrace.
        if (config_.adapter == Adapter::Hercules && isActive(framePhase(rates), t)) value &= 0x7F;
        return value;
    }
    case 0x3DA: {
        if (mono) return 0xFF;
        std::uint8_t value = 0;
        const bool retrace = isActive(framePhase(rates), t);
        if (retrace || isActive(linePhase(rates), t)) value |= 0x01;
        if (retrace) value |= 0x08;
        return value;
    }
    case 0x3B5:
        if (config_.adapter != Adapter::Hercules) return 0xFF;
        return herculesCrtcIndex_ < herculesCrtc_.size() ? herculesCrtc_[herculesCrtcIndex_] : 0xFF;
    case 0x71:
        // The first drive takes the high nibble, so two fitted drives read as 44h.
        if (cmosIndex_ == 0x10) {
            const std::uint8_t a = dos_->isFloppyFitted(0) ? 4 : 0;
            const std::uint8_t b = dos_->isFloppyFitted(1) ? 4 : 0;
            return static_cast<std::uint8_t>((a << 4) | b);
        }
        return 0;
    default: return 0xFF;
    }
}

void Machine::out(std::uint16_t port, std::uint8_t value) {
    ++work_;
    if (port == 0x70) {
        // Bit 7 is dropped: writing 90h selects register 10h.
        cmosIndex_ = value & 0x7F;
        return;
    }
    if (config_.adapter != Adapter::Hercules) return;
    switch (port) {
    case 0x3BF: herculesConfig_ = value; break;
    case 0x3B8: herculesModeControl_ = value; break;
    case 0x3B4: herculesCrtcIndex_ = value; break;
    case 0x3B5:
        if (herculesCrtcIndex_ < herculesCrtc_.size()) herculesCrtc_[herculesCrtcIndex_] = value;
        break;
    default: return;
    }
    // These registers can change the picture without a write to video memory, so hosts must be
    // told here.
    memory_.touchVideo();
}

void Machine::waitForStatusOrTick(std::uint16_t port, std::uint8_t mask, std::uint8_t value) {
    const std::uint32_t startTick = timerTicks();
    for (;;) {
        if ((in(port)&mask) != value || timerTicks() != startTick) return;
        const std::int64_t t = frontend_.nowNs();
        // The next tick bounds every sleep; on an undriven port, which reads a constant FFh,
        // nothing else can end the wait.
        std::int64_t deadline = timerTickStartNs(startTick + 1);
        const ScanRates rates = scanRates();
        const bool driven =
            (port == 0x3BA && isMonochrome(config_.adapter)) || (port == 0x3DA && !isMonochrome(config_.adapter));
        if (driven) {
            if (mask & 0x01) deadline = std::min(deadline, nextEdge(linePhase(rates), t));
            // Bit 0 of 3DAh also follows the frame phase, hence mask 09h.
            const bool frameBit =
                port == 0x3DA ? (mask & 0x09) != 0 : (mask & 0x80) != 0 && config_.adapter == Adapter::Hercules;
            if (frameBit) deadline = std::min(deadline, nextEdge(framePhase(rates), t));
        }
        frontend_.sleepUntil(*this, std::max(deadline, t + 1));
    }
}

}  // namespace machine
