#pragma once

#include <string>

#include "host/terminal/braille_image.h"
#include "host/terminal/pixel_picture.h"

namespace host::terminal {

// The picture in a sixel terminal, sent again only as far as it changed:
// each run of cell rows that changed as one image placed at the first of
// them. When the picture moved by whole cell rows the terminal's screen is
// scrolled to move it there first, so that a rolling display sends the rows
// that came in and little else.
class SixelPicture {
public:
    // What brings the terminal to show this picture (already scaled to its
    // pixels) with its top left at the cell (leftCell, topCell), from 0:
    // cursor moves and sixel images. Empty when nothing changed.
    std::string update(const Bitmap& picture, int leftCell, int topCell, int cellHeightPx);

    // What moves the picture shown by whole cell rows, up (cells > 0) or
    // down, by scrolling the terminal's whole screen of screenRows rows
    // (which moves its images with the text in xterm and its kin), and
    // erases what moved out of the picture's rows. Empty, and nothing
    // moved, when nothing is shown or the picture would move out whole.
    std::string scroll(int cells, int screenRows);

    // Forgets what it has shown (the screen was cleared or resized).
    void forget() { shown_ = Bitmap{}; }

private:
    Bitmap shown_;
    int leftCell_ = 0;
    int topCell_ = 0;
    int cellHeightPx_ = 0;
};

}  // namespace host::terminal
