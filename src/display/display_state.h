#pragma once

#include <optional>

#include "display/stroke_font.h"

namespace display {

// What outlives one display: the font table, kept when a display ends at
// the end of the text and released on the editor's full entry.
struct DisplayState {
    std::optional<StrokeFont> font;
};

}  // namespace display
