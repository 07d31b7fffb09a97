#pragma once

#include <string>
#include <string_view>

#include "host/remote/screen_frame.h"

// The binary messages of the reading screen's socket. A frame goes as the
// changes from the frame the viewer shows: runs of cells in the text modes;
// in the graphics modes an upward scroll (the rolling display moves the
// whole picture up each band) and then runs of rows. Numbers are
// little-endian.
//
//   look      0, then 256 x 16 font bytes, then 16 palette colours as R G B A
//   text      1, flags (1 key, 2 characters on, 4 cursor shown, 8 monochrome),
//             cursor row, column, first line, last line, u16 run count,
//             runs of u16 first cell, u16 cell count, then character and
//             attribute for each cell
//   graphics  2, flags (1 key, 2 hints follow), u16 width, height, bytes
//             per row, u16 rows scrolled up (the rows that come in at the
//             bottom are clear), u16 run count, runs of u16 first row, u16
//             row count, then the rows' bytes; then, with flag 2, the hints:
//             flags (1 glide, 2 the display stands, 4 marker), step rows,
//             u32 step count, u32 expected period and u32 time since the
//             step, both in microseconds
//
// A key frame replaces what the viewer shows; any other frame applies to it.
namespace host::remote {

// The glyphs and colours a viewer draws the text modes with, from the same
// data the window uses.
std::string encodeLook();

// The message that turns shown into next; a key frame when shown is null
// or of another kind or size.
std::string encodeFrame(const ScreenFrame* shown, const ScreenFrame& next);

// Applies a frame message to what a viewer shows, as the pages do; false
// (shown unchanged or partly changed) when the message is malformed.
bool applyFrameMessage(ScreenFrame& shown, std::string_view message);

}  // namespace host::remote
