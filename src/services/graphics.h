#pragma once

#include <cstdint>

#include "services/adapter_kind.h"

namespace machine {
class Machine;
}

// Adapter probes, graphics modes, drawing, the framebuffer scroll and the
// paced wait.
namespace services {

// Display combination query: -1 when the BIOS answers it, else 0.
std::int16_t DetectVga(machine::Machine& machine, std::int16_t& flag);
// EGA information: kind 1 colour EGA, 2 monochrome EGA, 0 none (then memoryKb is 64).
void QueryEgaInfo(machine::Machine& machine, std::int16_t& kind, std::int16_t& memoryKb);
// -1 when the adapter is a Hercules card, 0 for every other kind.
std::int16_t DetectHercules(machine::Machine& machine);

// Throws DosError when the BIOS refuses the mode.
void SetGraphicsMode(machine::Machine& machine, AdapterKind kind);
// The lines are horizontal (y1 = y2), the only ones the program draws; any
// other draws nothing. DrawLine skips the pixels off the screen; HgcLine
// clips nothing, and stores whole words over the byte-aligned middle.
void DrawLine(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::int16_t colour);
void FillBox(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour);

void HgcGraphics(machine::Machine& machine, std::int16_t on);
void HgcClear(machine::Machine& machine, std::int16_t value);
void HgcPlot(machine::Machine& machine, std::int16_t x, std::int16_t y, std::int16_t colour);
void HgcLine(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour);

void BlockCopy(machine::Machine& machine, std::uint16_t srcSegment, std::uint16_t srcOffset,
               std::uint16_t dstSegment, std::uint16_t dstOffset, std::uint16_t count, std::int16_t descending);
void RetraceDelay(machine::Machine& machine, std::int16_t units);

// The bell: the console's character 7.
void soundBell(machine::Machine& machine);

}  // namespace services
