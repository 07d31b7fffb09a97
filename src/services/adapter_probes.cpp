#include "machine/machine.h"
#include "services/graphics.h"

namespace services {

std::int16_t DetectVga(machine::Machine& machine, std::int16_t& flag) {
    flag = machine.displayCombination() ? -1 : 0;
    return flag;
}

void QueryEgaInfo(machine::Machine& machine, std::int16_t& kind, std::int16_t& memoryKb) {
    const auto info = machine.egaInfo();
    if (!info) {
        kind = 0;
        memoryKb = 64;
        return;
    }
    kind = static_cast<std::int16_t>(info->colourMono + 1);
    memoryKb = static_cast<std::int16_t>(64 * (info->memoryCode + 1));
}

namespace {

// A Hercules card drives bit 7 of its status port with the vertical retrace;
// a plain monochrome adapter leaves it alone. Watch the bit across two timer
// tick boundaries.
bool retraceBitMoves(machine::Machine& machine) {
    constexpr std::uint16_t statusPort = 0x3BA;
    const std::uint8_t first = machine.in(statusPort) & 0x80;
    int boundaries = 0;
    std::uint8_t tick = static_cast<std::uint8_t>(machine.timerTicks());
    while (boundaries < 2) {
        machine.waitForStatusOrTick(statusPort, 0x80, first);
        if ((machine.in(statusPort) & 0x80) != first) return true;
        const auto now = static_cast<std::uint8_t>(machine.timerTicks());
        if (now != tick) {
            tick = now;
            ++boundaries;
        }
    }
    return false;
}

}  // namespace

std::int16_t DetectHercules(machine::Machine& machine) {
    if (const auto code = machine.displayCombination()) {
        // Only a monochrome display adapter (code 1) may be a Hercules card.
        if (*code != 1) return 0;
        return retraceBitMoves(machine) ? -1 : 0;
    }
    if (machine.egaInfo()) return 0;
    if (machine.memory().read(0x463) == 0xD4) return 0;
    return retraceBitMoves(machine) ? -1 : 0;
}

void soundBell(machine::Machine& machine) { machine.bell(); }

}  // namespace services
