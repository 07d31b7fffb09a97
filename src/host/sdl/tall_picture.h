#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/sdl/glide_layout.h"

namespace host::sdl {

// The pixels of a picture as the window's textures hold them, turned as
// shown: row after row, pitch pixels apart.
struct PictureRows {
    std::span<const std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Draws the glide's tall picture (glide_layout.h) into out, the tall
// picture's pixels pitch apart, exactly as SDL's software renderer would
// draw it by scaling the textures into it (nearest pixel, SDL's own
// stepping), at a part of the cost: every row of the target shows one row
// of a source, so each source row is scaled once and the rows that repeat
// it are copies. The picture goes into layout.picture; the rows the step
// moved out come from before (stepRows of them from layout.droppedFirstRow),
// or when there is no picture from before they are black like layout.blank.
void drawTallPicture(std::span<std::uint32_t> out, int pitch, const GlideLayout& layout, PictureRows picture,
                     std::optional<PictureRows> before, int stepRows);

}  // namespace host::sdl
