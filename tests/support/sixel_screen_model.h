#pragma once

#include <string_view>

#include "host/terminal/braille_image.h"

// A sixel terminal's screen as pixels, for tests: it takes what the host
// writes (cursor moves, whole-screen scrolls up and down, erased lines and
// screens, sixel images drawn at the cursor's cell) and keeps the pixels a
// terminal that scrolls its images with its text (xterm as a VT340) shows.
// Colours are kept as lit or dark; everything else written is passed over.
namespace test {

class SixelScreenModel {
public:
    SixelScreenModel(int columns, int rows, int cellWidthPx, int cellHeightPx);

    void apply(std::string_view bytes);

    // The pixels of the screen (columns x cellWidthPx by rows x cellHeightPx).
    const host::Bitmap& pixels() const { return pixels_; }
    // Its part from cell (leftCell, topCell), width x height pixels.
    host::Bitmap area(int leftCell, int topCell, int widthPx, int heightPx) const;
    // Sixel images drawn so far.
    int images() const { return images_; }

private:
    void scroll(int rows);  // up when positive
    void eraseRows(int from, int to);
    void drawSixel(std::string_view image);

    int columns_;
    int rows_;
    int cellWidthPx_;
    int cellHeightPx_;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    int images_ = 0;
    host::Bitmap pixels_;
};

}  // namespace test
