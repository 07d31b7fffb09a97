#pragma once

#include "host/common/bitmap.h"

namespace test {

// The widthPx x heightPx pixels of a screen from (leftPx, topPx); what lies
// beyond the screen is dark.
inline host::Bitmap bitmapArea(const host::Bitmap& screen, int leftPx, int topPx, int widthPx, int heightPx) {
    host::Bitmap out(widthPx, heightPx);
    for (int y = 0; y < heightPx; ++y) {
        for (int x = 0; x < widthPx; ++x) {
            const int px = leftPx + x;
            const int py = topPx + y;
            if (px < screen.width && py < screen.height && screen.pixel(px, py)) out.set(x, y);
        }
    }
    return out;
}

}  // namespace test
