/*
 * Places the parts of the tall picture for one moment of a glide. Step and shift are clamped
 * first, so the dropped rows and the blank together fill the margin exactly and the frame never
 * leaves the tall picture.
 */
#include "host/sdl/glide_layout.h"

#include <algorithm>
#include <cmath>

namespace host::sdl {

namespace {

constexpr int largestStepRows = 4;  // Hercules; VGA and EGA move up to 3, CGA 2

}  // namespace

int glideMarginPx(double pixelsPerRow) {
    return static_cast<int>(std::ceil(largestStepRows * std::max(pixelsPerRow, 0.0)));
}

GlideLayout glideLayout(Size view, int framebufferRows, int shiftPx, int stepRows, double pixelsPerRow, bool flipped) {
    const int margin = glideMarginPx(pixelsPerRow);
    const int rows = std::clamp(stepRows, 0, largestStepRows);
    const int droppedPx = std::min(static_cast<int>(std::lround(rows * pixelsPerRow)), margin);
    const int shift = std::clamp(shiftPx, 0, margin);
    GlideLayout layout;
    layout.tall = {view.width, view.height + margin};
    if (flipped) {
        layout.picture = {0, 0, view.width, view.height};
        layout.droppedRows = {0, view.height, view.width, droppedPx};
        // The turned picture has its top rows last: of 200 rows, a step of 3 starts at 197.
        layout.droppedFirstRow = std::max(framebufferRows - rows, 0);
        layout.blank = {0, view.height + droppedPx, view.width, margin - droppedPx};
        layout.frame = {0, shift, view.width, view.height};
    } else {
        layout.picture = {0, margin, view.width, view.height};
        layout.droppedRows = {0, margin - droppedPx, view.width, droppedPx};
        layout.droppedFirstRow = 0;
        layout.blank = {0, 0, view.width, margin - droppedPx};
        // At 2 pixels a row the margin is 8; a 3-row step fills y 2 to 7, and shift 6 starts the
        // frame at 2.
        layout.frame = {0, margin - shift, view.width, view.height};
    }
    return layout;
}

}  // namespace host::sdl
