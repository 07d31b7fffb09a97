#pragma once

#include <optional>

#include <boost/json/object.hpp>

namespace program {
class LineBuffer;
}

namespace app {

// The script's lines around the line a person reads, as plain text for a
// remote: the marked line with three lines before it and five after, never
// before the first line nor past the last line with text (the marked line
// itself is always there).
//
//   {"first": 12, "mark": 15, "lines": ["...", ...]}
//
// first and mark are line numbers as the editor shows them; each line is
// UTF-8 without its trailing spaces.
inline constexpr int previewLinesBefore = 3;
inline constexpr int previewLinesAfter = 5;

// markRow: the line buffer's row of the marked line; lastRow: its last row
// with text, none when all are blank.
boost::json::object previewReport(const program::LineBuffer& lines, int markRow, std::optional<int> lastRow);

}  // namespace app
