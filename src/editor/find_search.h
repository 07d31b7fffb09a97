#pragma once

#include <optional>
#include <string_view>

namespace program {
class LineBuffer;
}

namespace editor {

struct FoundAt {
    int row;
    int column;  // 1 to 32
};

// Looks for the text, ignoring the case of a to z, in windows of two joined
// rows: from the row after currentRow to the last text row, then from the
// first text row round to currentRow itself. A match may run on from one
// row into the next. Nothing is ever found for an empty text.
std::optional<FoundAt> searchLines(const program::LineBuffer& lines, std::string_view searchText, int currentRow);

}  // namespace editor
