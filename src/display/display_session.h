#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "program/screen.h"
#include "display/stroke_font.h"
#include "services/adapter_kind.h"
#include "services/input.h"
#include "services/pace.h"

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
    std::int16_t bandTop;   // pixel row of the band's first glyph row
    std::int16_t column1X;  // cell origin of column 1
    std::int16_t colour;
    std::uint16_t scrollSource;  // offset the block copy reads from
    std::uint16_t scrollLength;  // bytes it copies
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
    services::Key pauseKey;
    bool followsVoice = false;   // a voice sets the speed of this display
    int pauses = 0;              // Space and two-button pauses so far
    int pausesHeard = 0;         // those the voice has noticed
    double voiceDelay = 0;       // the delay the voice set last, to tell the speaker's own changes from it
    std::int16_t shownFrom = 0;  // the first row whose line has been on the screen
    bool runOut = false;         // after the last line, roll on until it stands at the reading point
    bool moved = false;          // a redraw has put the roll at another band: the band loop goes on from there
};

// The glyph rows of one band: the first and how many.
struct Band {
    int firstRow;
    int rowCount;
};
Band bandAt(services::AdapterKind adapter, std::int16_t drawSize, int bandRow);

// The text the roll draws for a row: the row as stored, and spaces for the
// blank lines a run-out or a redraw draws before or after the script.
std::string_view lineText(const program::Program& program, int row);

// Draws one glyph row of a line's 32 characters on a picture row.
void drawLineRow(machine::Machine& machine, const StrokeFont& font, DisplaySession& session, std::string_view text,
                 int glyphRow, int y);

// Redraws the picture at once as the roll would show it with row standing
// at the reading point (the screen's vertical centre), the lines before it
// above, and has the roll go on from there at the same speed: the band loop
// continues with the wait and the scroll of the band the picture ends with.
// Called while the band loop reads its controls (the paragraph jumps) or
// follows a voice (catching up after a skip); a pause stays a pause. The
// row is held to the script's text rows; a draw size that never finishes a
// line leaves the picture as it is.
void redrawWithRowAtReadingPoint(program::Program& program, DisplaySession& session, int row);

// The line at the reading point while the roll shows the script: the line
// whose rows cover the screen's middle row, or the first line shown while
// the middle has shown none yet.
int readingRowOf(const DisplaySession& session);

// The glyph rows from one band's first row to the next: the draw size on
// Vga and Ega (0 and negative ones as a hand-edited SETUP.DAT may give),
// 2 on Cga, 4 on Hercules.
int bandStep(services::AdapterKind adapter, std::int16_t drawSize);

// Rolls the lines from drawRow on; returns where the display ends.
program::Screen rollLines(program::Program& program, DisplaySession& session);

// Reads the mouse and one key between the drawing and the scroll of a band.
// A value means the display ends there.
std::optional<program::Screen> readControls(program::Program& program, DisplaySession& session);

// The picture stands with the last line at the bottom (or, after a
// run-out, at the reading point) until a key or a button. A clicker's keys
// keep it standing; the paragraph keys roll on from another paragraph
// (nullopt: the roll goes on where the redraw put it).
std::optional<program::Screen> standAtEnd(program::Program& program, DisplaySession& session);

// Ctrl+Down to the next paragraph, Ctrl+Up back to the start of the one at
// the reading point (or the one before when it stands at its start), by a
// redraw; a key that is neither does nothing. True for either key.
bool jumpByParagraph(program::Program& program, DisplaySession& session, services::Key key);

// Back to the editor at the line that was rising.
program::Screen leaveAtDrawRow(program::Program& program, const DisplaySession& session);

// The band's wait and its rounding are the pace's own.
using services::roundedDelayUnits;
using services::waitDelayUnits;

// With a voice: the follower is given the script when the roll starts; once
// a band it sets the next delay, holds the display still (reading the
// controls meanwhile; a value means the display ends there), or redraws it
// at the speaker's line after a skip. A paragraph jump of the speaker's own
// tells the follower where they read on.
void startFollowing(program::Program& program, DisplaySession& session);
std::optional<program::Screen> followVoice(program::Program& program, DisplaySession& session);
// The band's delay; while a voice sets the speed, the voice is asked again
// during it, so that a change of pace takes effect within 50 ms.
void waitBandDelay(program::Program& program, DisplaySession& session);
void stopFollowing(program::Program& program);

// Before the roll, when one is asked for: the seconds counted down in
// large digits at the screen's centre, one a second. A value means the
// display ends there (Esc).
std::optional<program::Screen> countDown(program::Program& program, DisplaySession& session);

// The font could not be loaded: a box over the editor until a key.
program::Screen showFontFault(program::Program& program, const FontLoad& load);

}  // namespace display
