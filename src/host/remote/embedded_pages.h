#pragma once

#include <span>
#include <string_view>

namespace host::remote {

// A file of the pages folder, built into the program.
struct EmbeddedFile {
    std::string_view name;  // e.g. "view.html"
    std::string_view bytes;
};

// The reading screen's and the remote's HTML, CSS and JavaScript: nothing
// else is served, and nothing is read from the disk.
std::span<const EmbeddedFile> embeddedPages();

}  // namespace host::remote
