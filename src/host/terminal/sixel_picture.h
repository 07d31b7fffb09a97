#pragma once

#include <string>

#include "host/terminal/braille_image.h"
#include "host/terminal/pixel_picture.h"

namespace host::terminal {

// The picture in a sixel terminal, sent again only as far as it changed: the
// cell rows from the first that changed to the last, as one image placed at
// the first of them. A rolling display thus sends its whole picture when it
// moves and only the bottom rows when a band is drawn.
class SixelPicture {
public:
    // What brings the terminal to show this picture (already scaled to its
    // pixels) with its top left at the cell (leftCell, topCell), from 0: a
    // cursor move and one sixel image. Empty when nothing changed.
    std::string update(const Bitmap& picture, int leftCell, int topCell, int cellHeightPx);

    // Forgets what it has shown (the screen was cleared or resized).
    void forget() { shown_ = Bitmap{}; }

private:
    Bitmap shown_;
    int leftCell_ = 0;
    int topCell_ = 0;
};

}  // namespace host::terminal
