/*
 * Turns the line buffer into the bytes of a script file and makes the name for it; neither
 * function touches the disk.
 */
#include "files/script_writer.h"

#include "program/line_buffer.h"

namespace files {

std::string scriptFileBytes(const program::LineBuffer& lines) {
    const auto last = lines.lastNonBlankRow();
    if (!last) return {};
    std::string bytes;
    // Each row takes its 32 characters and two more for CR LF, so three rows reserve 102 bytes.
    bytes.reserve(static_cast<std::size_t>(*last - program::LineBuffer::firstTextRow + 1) * (program::rowLength + 2));
    for (int row = program::LineBuffer::firstTextRow; row <= *last; ++row) {
        bytes += lines.rowText(row);
        bytes += "\r\n";
    }
    return bytes;
}

std::string scriptFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // "NOTES.TXT" and "NOTES" both give "NOTES.SRL".
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot)) + ".SRL";
}

}  // namespace files
