#include "machine/machine.h"
#include "services/graphics.h"

namespace services {

bool DetectVga(machine::Machine& machine, bool& flag) {
    flag = machine.displayCombination().has_value();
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
    const std::uint8_t first = machine.in(statusPort)&0x80;
    int boundaries = 0;
    std::uint8_t tick = static_cast<std::uint8_t>(machine.timerTicks());
    while (boundaries < 2) {
        machine.waitForStatusOrTick(statusPort, 0x80, first);
        if ((machine.in(statusPort)&0x80) != first) return true;
        const auto now = static_cast<std::uint8_t>(machine.timerTicks());
        if (now != tick) {
            tick = now;
            ++boundaries;
        }
    }
    return false;
}

}  // namespace

bool DetectHercules(machine::Machine& machine) {
    if (const auto code = machine.displayCombination()) {
        // Only a monochrome display adapter (code 1) may be a Hercules card.
        return *code == 1 && retraceBitMoves(machine);
    }
    if (machine.egaInfo()) return false;
    if (machine.memory().read(0x463) == 0xD4) return false;
    return retraceBitMoves(machine);
}

void soundBell(machine::Machine& machine) { machine.bell(); }

}  // namespace services
