#pragma once

#include <optional>

namespace program {
class LineBuffer;
}

// The script's paragraphs for the jumps while it rolls: a paragraph starts
// at a line with text that follows a blank line (or is the first line).
namespace display {

// The first paragraph start after row, up to lastRow.
std::optional<int> nextParagraphStart(const program::LineBuffer& lines, int row, int lastRow);

// Back from the line at row: the start of its paragraph, or of the one
// before when row is a start itself; the first paragraph's start when there
// is none before; none when no paragraph starts at or before row.
std::optional<int> paragraphStartBack(const program::LineBuffer& lines, int row);

}  // namespace display
