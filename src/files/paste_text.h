#pragma once

#include <string_view>

#include "program/screen.h"

namespace program {
struct Program;
}

namespace files {

// Pastes text before the current line as whole lines, word-wrapped as an
// import wraps them (any encoding, transliterated as an import is), moving
// the lines below down; the current line stays current. When the script
// has no room for all of it, what fits is pasted and the box of a cut
// import says so.
program::Screen pasteText(program::Program& program, std::string_view text);

// What the host handed over at the editor's poll: a paste, or a file to
// open as the load dialog opens one.
program::Screen takeHandOver(program::Program& program);

}  // namespace files
