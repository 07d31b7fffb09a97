/*
 * Integer arithmetic that fits 4:3 rectangles into a given area, for the window's first size and
 * for the picture within it.
 */
#include "host/sdl/window_geometry.h"

#include <algorithm>

namespace host::sdl {

Size initialWindowSize(Size usable) {
    const int factor = std::min(usable.width / baseViewSize.width, usable.height / baseViewSize.height);
    if (factor >= 1) return {baseViewSize.width * factor, baseViewSize.height * factor};
    const Rect fitted = fitFourByThree(usable);
    return {std::max(fitted.width, 4), std::max(fitted.height, 3)};
}

// A 1920 by 1080 window gives 1440 by 1080 at x 240, y 0; a negative side counts as zero.
Rect fitFourByThree(Size window) {
    const int width = std::max(window.width, 0);
    const int height = std::max(window.height, 0);
    // Widest 4:3 that the height allows, or else the tallest the width allows.
    int fitWidth = height * 4 / 3;
    int fitHeight = height;
    if (fitWidth > width) {
        fitWidth = width;
        fitHeight = width * 3 / 4;
    }
    return {(width - fitWidth) / 2, (height - fitHeight) / 2, fitWidth, fitHeight};
}

}  // namespace host::sdl
