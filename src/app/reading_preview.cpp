/*
 * Cuts the rows around a marked row out of the line buffer and gives them as JSON, trimmed, turned
 * into UTF-8 and numbered from 1.
 */
#include "app/reading_preview.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <boost/json/array.hpp>

#include "machine/code_page_437.h"
#include "program/line_buffer.h"

namespace app {

using program::LineBuffer;

boost::json::object previewReport(const LineBuffer& lines, int markRow, std::optional<int> lastRow) {
    const int mark = std::clamp(markRow, LineBuffer::firstTextRow, lines.lastTextRow());
    const int first = std::max(mark - previewLinesBefore, LineBuffer::firstTextRow);
    // The inner max keeps the marked row in: with mark 10, a last text row of 12 ends at 12, and
    // one of 7 ends at 10.
    const int last = std::min(mark + previewLinesAfter, std::max(lastRow.value_or(mark), mark));
    boost::json::array texts;
    for (int row = first; row <= last; ++row) {
        std::string_view text = lines.rowText(row);
        // On a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the text is
        // empty.
        text = text.substr(0, text.find_last_not_of(' ') + 1);
        texts.emplace_back(machine::utf8FromCp437(text));
    }
    constexpr int lineNumberOffset = LineBuffer::firstTextRow - 1;
    boost::json::object preview;
    preview["first"] = first - lineNumberOffset;
    preview["mark"] = mark - lineNumberOffset;
    preview["lines"] = std::move(texts);
    return preview;
}

}  // namespace app
