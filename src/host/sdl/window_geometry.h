#pragma once

namespace host::sdl {

struct Size {
    int width;
    int height;
};

struct Rect {
    int x;
    int y;
    int width;
    int height;
};

// The picture of every mode is shown at 4:3; this is its size at scale 1,
// wide enough for the 720 pixels of a text row.
inline constexpr Size baseViewSize{720, 540};

// What the window manager puts around the window: title bar and borders.
struct Frame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The window's first size: the base size times the largest whole factor
// whose frame fits the usable area, or the largest 4:3 size whose frame
// fits when not even the base size does.
Size initialWindowSize(Size usable, Frame frame = {});

// Where a window of this size stands (its own top left, inside the frame)
// for its frame to be centred in the usable area.
Rect centredWindow(Rect usable, Frame frame, Size size);

// The largest 4:3 rectangle centred in the window; the rest stays black.
Rect fitFourByThree(Size window);

}  // namespace host::sdl
