#pragma once

#include <span>

#include "services/placed_text.h"

namespace editor {

// The editor composes its screen on the back page and copies it to page 0.
inline constexpr int editorPage = 1;

// The static image in painting order (later texts overwrite earlier ones),
// without the values that change: the mouse answer and the file name.
std::span<const services::PlacedText> editorStaticImage();

inline constexpr int titleFieldWidth = 39;

}  // namespace editor
