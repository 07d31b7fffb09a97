#pragma once

#include "host/sdl/window_geometry.h"

namespace host::sdl {

// The window shows a gliding picture from a tall one: the framebuffer scaled
// to the view, and beside it (above; below when the picture is flipped) the
// rows the last step moved out of the framebuffer, from the picture before
// the step at the same scale. Each frame of the glide then shows a
// view-sized part of it, shiftPx from the framebuffer's own place, with no
// scaling: moving the picture costs a copy.
struct GlideLayout {
    Size tall;
    Rect picture;             // where the scaled framebuffer goes in the tall picture
    Rect droppedRows;         // where the scaled rows the step moved out go
    Rect blank;               // the rest of the room beyond the picture, black
    int droppedFirstRow = 0;  // their first row in the picture before the step, as turned
    Rect frame;               // the part of the tall picture the view shows now
};

// The room the tall picture keeps for the rows a step moves out: the
// largest step of any adapter (4 rows) at the view's scale.
int glideMarginPx(double pixelsPerRow);

// For a view of this size showing a framebuffer framebufferRows high at
// pixelsPerRow, turned upside down when flipped (the texture is turned too).
GlideLayout glideLayout(Size view, int framebufferRows, int shiftPx, int stepRows, double pixelsPerRow, bool flipped);

}  // namespace host::sdl
