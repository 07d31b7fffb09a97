#pragma once

#include <filesystem>
#include <string>

// A file dragged onto a window and dropped, as a file manager does it: an
// XDND source of its own (the protocol's version 5) offers the file's URI
// as text/uri-list. False (with why) when the window takes no drops or the
// drop is not finished in time; always false without Xlib.
namespace test {

bool dropFileOnWindow(const std::string& display, const std::string& window, const std::filesystem::path& file,
                      std::string& why);

}  // namespace test
