/*
 * Places the picture, the dropped rows and the open strip in the view's own coordinates.
 */
#include "host/sdl/glide_placement.h"

#include <algorithm>
#include <cmath>

namespace host::sdl {

GlidePlacement glidePlacement(Rect view, int shiftPx, int stepRows, double pixelsPerRow, bool flipped) {
    const int shift = std::clamp(shiftPx, 0, view.height);
    const int droppedPx = static_cast<int>(std::lround(std::max(stepRows, 0) * pixelsPerRow));
    GlidePlacement placement;
    placement.picture = {view.x, view.y + (flipped ? -shift : shift), view.width, view.height};
    // With the view at 20, a shift of 5 and 3 rows of 2 pixels, the picture starts at 25, the rows
    // at 19, and the strip covers 20 to 25.
    const int droppedTop = flipped ? placement.picture.y + view.height : placement.picture.y - droppedPx;
    placement.droppedRows = {view.x, droppedTop, view.width, droppedPx};
    placement.strip = {view.x, flipped ? view.y + view.height - shift : view.y, view.width, shift};
    return placement;
}

}  // namespace host::sdl
