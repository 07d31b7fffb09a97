#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// Where an emergency save of the script goes when the start directory
// cannot take it: the user's home folder ($HOME), then the system's
// temporary folder ($TMPDIR, else /tmp).
std::vector<std::filesystem::path> recoveryFolders();

}  // namespace platform
