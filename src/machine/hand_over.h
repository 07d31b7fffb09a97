#pragma once

#include <string>

namespace machine {

// What a host hands the program besides keys: text to paste (the window's
// clipboard, a terminal's bracketed paste) or a file to open (one dropped
// on the window). The program takes it where it can use it, at the
// editor's poll; it is not typed.
struct HandOver {
    enum class Kind { Paste, OpenFile };
    Kind kind = Kind::Paste;
    std::string text;  // the pasted text in UTF-8, or the file's host path
};

}  // namespace machine
