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

// The window's first size: the base size times the largest whole factor
// that fits the usable area, or the largest 4:3 size that fits when not
// even the base size does.
Size initialWindowSize(Size usable);

// The largest 4:3 rectangle centred in the window; the rest stays black.
Rect fitFourByThree(Size window);

}  // namespace host::sdl
