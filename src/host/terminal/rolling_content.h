#pragma once

#include <cstdint>

#include "host/terminal/braille_image.h"

namespace host::terminal {

// The rolling display's framebuffer as content that moves up: how far it has
// moved since it was last anchored, and the rows that moved out of its top
// lately, so that a picture anchored to the content (ContentRows) can show
// it a little above where the framebuffer stands now.
class RollingContent {
public:
    // Rows kept above the framebuffer: more than a cell row at any scale a
    // terminal picture has.
    static constexpr int keptRows = 128;

    struct Motion {
        std::uint64_t steps = 0;  // the scroll timeline's steps
        int stepRows = 0;         // rows the last of them moved
        bool standing = true;     // the display stands (or the host wants the picture as it is)
    };

    // Takes the framebuffer as it is now. It anchors anew (no rows moved)
    // when the display stands, when the framebuffer's size changed, and
    // when it did not move as the steps say (it was drawn anew).
    void observe(const Bitmap& framebuffer, const Motion& motion);

    // The framebuffer below the rows kept above it; firstRow() is the
    // framebuffer's top row in it.
    const Bitmap& source() const { return source_; }
    int firstRow() const { return keptRows; }
    // The rows above the framebuffer that are known (moved out since the anchor or before).
    int knownAbove() const { return known_; }
    std::int64_t scrolledRows() const { return scrolled_; }
    int framebufferRows() const { return rows_; }
    // Changes whenever the content is anchored anew.
    std::uint64_t anchor() const { return anchor_; }

private:
    void anchorAnew(const Bitmap& framebuffer, std::uint64_t steps);

    Bitmap source_;
    int rows_ = 0;
    int known_ = 0;
    std::int64_t scrolled_ = 0;
    std::uint64_t steps_ = 0;
    std::uint64_t anchor_ = 0;
};

}  // namespace host::terminal
