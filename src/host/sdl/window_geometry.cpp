#include "host/sdl/window_geometry.h"

#include <algorithm>

namespace host::sdl {

Size initialWindowSize(Size usable, Frame frame) {
    const Size inside{usable.width - frame.left - frame.right, usable.height - frame.top - frame.bottom};
    const int factor = std::min(inside.width / baseViewSize.width, inside.height / baseViewSize.height);
    if (factor >= 1) return {baseViewSize.width * factor, baseViewSize.height * factor};
    const Rect fitted = fitFourByThree(inside);
    return {std::max(fitted.width, 4), std::max(fitted.height, 3)};
}

Rect centredWindow(Rect usable, Frame frame, Size size) {
    const int frameWidth = size.width + frame.left + frame.right;
    const int frameHeight = size.height + frame.top + frame.bottom;
    // A frame larger than the area keeps its title bar on the screen.
    return {usable.x + std::max((usable.width - frameWidth) / 2, 0) + frame.left,
            usable.y + std::max((usable.height - frameHeight) / 2, 0) + frame.top, size.width, size.height};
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
