#pragma once

#include <string>
#include <vector>

namespace program {
class LineBuffer;
}

namespace files {

// Puts a loaded script in place of the old one: rows 1 to lastTextRow + 11
// blank, then the new rows from the first text row on (each padded or cut
// to 32 characters).
void replaceScript(program::LineBuffer& lines, const std::vector<std::string>& rows);

}  // namespace files
