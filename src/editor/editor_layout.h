#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// One text of the editor's static image, already in code page 437.
struct ScreenText {
    int row;
    int column;
    std::uint8_t attribute;
    std::string text;
};

// The static image in painting order (later texts overwrite earlier ones),
// without the values that change: the mouse answer and the file name.
const std::vector<ScreenText>& editorStaticImage();

inline constexpr int titleFieldWidth = 39;

}  // namespace editor
