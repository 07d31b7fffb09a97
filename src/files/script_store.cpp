/*
 * Goes through setRowText alone and blanks before it writes, so a shorter script leaves no old
 * rows below its end.
 */
#include "files/script_store.h"

#include "program/line_buffer.h"

namespace files {

void replaceScript(program::LineBuffer& lines, const std::vector<std::string>& rows) {
    for (int row = 1; row <= lines.lastTextRow() + 11; ++row) lines.setRowText(row, {});
    int row = program::LineBuffer::firstTextRow;
    for (const std::string& text : rows) lines.setRowText(row++, text);
}

}  // namespace files
