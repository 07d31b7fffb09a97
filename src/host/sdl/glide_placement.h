#pragma once

#include "host/sdl/window_geometry.h"

namespace host::sdl {

// Where the window draws a gliding picture, everything clipped to the view.
// The picture stands shiftPx lower than the framebuffer (higher when
// flipped); the strip it leaves open at the top (the bottom when flipped)
// shows the rows the last step moved out of the framebuffer: the top
// stepRows rows of the picture from before that step, drawn just above the
// picture (below it when flipped) at the picture's scale.
struct GlidePlacement {
    Rect picture;
    Rect droppedRows;  // where the picture before the step has its top stepRows rows
    Rect strip;        // what the shift opens; empty when it is 0
};

GlidePlacement glidePlacement(Rect view, int shiftPx, int stepRows, double pixelsPerRow, bool flipped);

}  // namespace host::sdl
