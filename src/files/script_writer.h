#pragma once

#include <string>

namespace program {
class LineBuffer;
}

namespace files {

// The script file of the buffer: each text row from the first through the
// last one that is not blank, as its 32 characters and CR LF. Empty when the
// script has no text.
std::string scriptFileBytes(const program::LineBuffer& lines);

// The name a save writes: cut before the last dot, wherever it stands, and
// ".SRL" appended.
std::string scriptFileName(std::string_view name);

}  // namespace files
