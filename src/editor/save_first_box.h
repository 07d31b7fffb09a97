#pragma once

#include <cstdint>
#include <string_view>

// Where the editor's "Save First?" question stands on the visible page, for
// the box that draws it and for a host that must not ask it twice.
namespace editor {

inline constexpr std::string_view saveFirstQuestion = "Save First? (Y/N/Esc)";
inline constexpr int saveFirstRow = 6;      // 1-based, as printAt counts
inline constexpr int saveFirstColumn = 30;  // 1-based
inline constexpr std::uint8_t saveFirstAttribute = 15;
// The box's frame: its top left corner, in a colour the text window never has.
inline constexpr int saveFirstBoxRow = 5;
inline constexpr int saveFirstBoxColumn = 28;
inline constexpr std::uint8_t saveFirstBoxAttribute = 12;
inline constexpr std::uint8_t saveFirstBoxCorner = 0xC9;  // the double-line top left corner in code page 437

}  // namespace editor
