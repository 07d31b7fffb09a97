#pragma once

#include <string>

#include "support/headless_screen.h"
#include "support/xvfb_session.h"

// Compares a photograph of a screen of character cells (a terminal
// emulator's window, or the program's own) with the headless screen by
// colour alone, so that any font and any palette will do: every PC colour
// must show as one colour of its own wherever it is used, as background or
// as the ink of a glyph, and the cells around the 80 x 25 screen must be
// blank in the colour of black.
namespace test {

// Where the cells lie in the photograph.
struct CellGrid {
    double originX = 0;  // the top left corner of cell (0, 0), in pixels
    double originY = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    int columns = 80;  // the cells in the picture
    int rows = 25;
    int inset = 0;  // pixels left out at each edge of a cell (a scaled picture's cells share edges)
};

// The grid of a terminal window of columns x rows whose cells fill it but
// for an equal border on each side.
CellGrid terminalGrid(const RgbImage& image, int columns, int rows);

// The first cell that does not agree, described, or "" when all agree. The
// 80 x 25 screen stands at (rowOffset, columnOffset) of the grid; the
// cursor's cell is skipped (it blinks), and so is the ink of blinking cells.
std::string firstColourDifference(const RgbImage& image, const CellGrid& grid, int rowOffset, int columnOffset,
                                  const HeadlessScreen& expected);

}  // namespace test
