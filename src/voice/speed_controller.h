#pragma once

namespace voice {

// What the display spends on a line apart from its delays, and what a delay
// unit lasts: the engine's own timing, so that a speed can be turned into
// the delay that gives it.
struct BandTiming {
    int bandsPerLine = 21;
    double unitSeconds = 0;  // one delay unit
    double bandSeconds = 0;  // each band besides its delay: the scroll's block copy (and on Hercules the smoothing)
    double lineSeconds = 0;  // each line besides its bands: the smoothing wait
};

// Seconds a line takes to rise by one line at this delay.
double lineSecondsAt(double delay, const BandTiming& timing);
// The delay, a multiple of DelayStep from DelayMin to DelayMax, whose speed
// comes nearest to linesPerSecond.
double delayForSpeed(double linesPerSecond, const BandTiming& timing);

// Where the display and the speaker stand, in lines (row plus fraction).
struct Following {
    double displayLine = 0;     // the line at the reading point, the screen's centre
    double spokenLine = 0;      // where the speaker is in the script
    double linesPerSecond = 0;  // the speaker's pace
    double silentSeconds = 0;   // since the voice was last heard
    double stillSeconds = 0;    // since the speaker last went on in the script
    bool placed = false;        // the spoken line comes from words heard since the roll began
};

struct Pace {
    bool hold = false;  // stand still: no band moves until the voice goes on
    double delay = 0;   // otherwise the delay of the next band
    // The speaker is too far ahead to roll to: the picture is redrawn with
    // the line they are on at the reading point (and rolls on at delay).
    bool redraw = false;
    int row = 0;  // that line
};

// The speed that brings the spoken line to the reading point: the speaker's
// own pace while they go on through the script (not while they add words of
// their own), corrected by how far the display is behind or ahead. Far
// behind (a skip) it rolls at the fastest speed, and further behind than
// redrawLines once words have placed the speaker, it redraws there; well
// ahead (the speaker went back) it holds, since the display only rolls
// forward; when the voice has been silent for holdAfterSilentSeconds it
// closes any gap and holds. The row of a redraw is the caller's to set.
Pace paceFor(const Following& following, const BandTiming& timing);

inline constexpr double holdAfterSilentSeconds = 1.5;
inline constexpr double catchUpLines = 1.0;         // behind by more: the fastest speed
inline constexpr double redrawLines = 2.0;          // behind by more: a redraw
inline constexpr double holdAheadLines = 0.6;       // ahead by more: hold
inline constexpr double levelLines = 0.1;           // silent and this close: hold
inline constexpr double correctionPerSecond = 0.7;  // lines a second gained per line behind
// This long without going on in the script, the speaker's own pace begins
// to count for less, and for nothing after paceFadeSeconds more.
inline constexpr double paceFadeStartSeconds = 0.8;
inline constexpr double paceFadeSeconds = 0.6;

}  // namespace voice
