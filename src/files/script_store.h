#pragma once

#include <string>
#include <vector>

namespace app {
class LineBuffer;
}

namespace files {

// Puts a loaded script in place of the old one: rows 1 to lastTextRow + 11
// blank, then the new rows from the first text row on (each padded or cut
// to 32 characters).
void replaceScript(app::LineBuffer& lines, const std::vector<std::string>& rows);

}  // namespace files
