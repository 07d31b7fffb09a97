#pragma once

#include <cstdint>

#include "services/adapter_kind.h"
#include "services/pace.h"  // RetraceDelay, the wait that paces the drawing

namespace machine {
class Machine;
}

// Adapter probes, graphics modes, drawing and the framebuffer scroll.
namespace services {

// Display combination query: whether the BIOS answers it (flag and result alike).
bool DetectVga(machine::Machine& machine, bool& flag);
// EGA information: kind 1 colour EGA, 2 monochrome EGA, 0 none (then memoryKb is 64).
void QueryEgaInfo(machine::Machine& machine, std::int16_t& kind, std::int16_t& memoryKb);
// Whether the adapter is a Hercules card.
bool DetectHercules(machine::Machine& machine);

// Throws DosError when the BIOS refuses the mode.
void SetGraphicsMode(machine::Machine& machine, AdapterKind kind);
// The lines are horizontal (y1 = y2), the only ones the program draws; any
// other draws nothing. DrawLine skips the pixels off the screen; HgcLine
// clips nothing, and stores whole words over the byte-aligned middle.
void DrawLine(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::int16_t colour);
void FillBox(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour);

// On: graphics on page 0, the page cleared; off: the BIOS's monochrome text.
void HgcGraphics(machine::Machine& machine, bool on);
void HgcClear(machine::Machine& machine, std::int16_t value);
void HgcPlot(machine::Machine& machine, std::int16_t x, std::int16_t y, std::int16_t colour);
void HgcLine(machine::Machine& machine, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour);

void BlockCopy(machine::Machine& machine, std::uint16_t srcSegment, std::uint16_t srcOffset, std::uint16_t dstSegment,
               std::uint16_t dstOffset, std::uint16_t count, bool descending);

// The bell: the console's character 7.
void soundBell(machine::Machine& machine);

}  // namespace services
