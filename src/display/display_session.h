#pragma once

#include <cstdint>
#include <optional>

#include "program/screen.h"
#include "display/stroke_font.h"
#include "services/adapter_kind.h"
#include "services/input.h"

namespace machine {
class Machine;
}
namespace program {
struct Program;
}

// The engine's own pieces, shared by its files: the working values of one
// display and the steps that entry, band loop, controls and end stand take.
namespace display {

// What the adapter in use and the draw size make of a band.
struct BandLayout {
    services::AdapterKind adapter;
    std::uint16_t videoSegment;
    std::int16_t drawSize;
    std::int16_t bandTop;         // pixel row of the band's first glyph row
    std::int16_t column1X;        // cell origin of column 1
    std::int16_t colour;
    std::uint16_t scrollSource;   // offset the block copy reads from
    std::uint16_t scrollLength;   // bytes it copies
};

BandLayout bandLayoutFor(services::AdapterKind adapter, std::int16_t drawSize);

struct DisplaySession {
    BandLayout layout{};
    std::int16_t startRow = 0;
    std::int16_t lastRow = 0;
    std::int16_t drawRow = 0;
    bool atEnd = false;
    std::int16_t bandRow = 0;
    std::int16_t cellX = 0;
    services::KeyCode pauseKey;
    bool followsVoice = false;  // a voice sets the speed of this display
    int pauses = 0;          // Space and two-button pauses so far
    int pausesHeard = 0;     // those the voice has noticed
    double voiceDelay = 0;   // the delay the voice set last, to tell the speaker's own changes from it
};

// The glyph rows from one band's first row to the next: the draw size on
// Vga and Ega (0 and negative ones as a hand-edited SETUP.DAT may give),
// 2 on Cga, 4 on Hercules.
int bandStep(services::AdapterKind adapter, std::int16_t drawSize);

// Rolls the lines from drawRow on; returns where the display ends.
program::Screen rollLines(program::Program& program, DisplaySession& session);

// Reads the mouse and one key between the drawing and the scroll of a band.
// A value means the display ends there.
std::optional<program::Screen> readControls(program::Program& program, DisplaySession& session);

// The picture stands with the last line at the bottom until a key or a button.
program::Screen standAtEnd(program::Program& program);

// Back to the editor at the line that was rising.
program::Screen leaveAtDrawRow(program::Program& program, const DisplaySession& session);

// The wait of a number of delay units held in a double, rounded half to even.
void waitDelayUnits(machine::Machine& machine, double units);
std::int16_t roundedDelayUnits(double units);

// With a voice: the follower is given the script when the roll starts; once
// a band it sets the next delay, or holds the display still, reading the
// controls meanwhile (a value means the display ends there).
void startFollowing(program::Program& program, DisplaySession& session);
std::optional<program::Screen> followVoice(program::Program& program, DisplaySession& session);
// The band's delay; while a voice sets the speed, the voice is asked again
// during it, so that a change of pace takes effect within 50 ms.
std::optional<program::Screen> waitBandDelay(program::Program& program, DisplaySession& session);
void stopFollowing(program::Program& program);

// The font could not be loaded: a box over the editor until a key.
program::Screen showFontFault(program::Program& program, const FontLoad& load);

}  // namespace display
