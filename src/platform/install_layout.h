#pragma once

#include <filesystem>
#include <vector>

// Where the program's own files are. They are found from the folder of the
// running executable, in the layout the install gives them, so that an
// installed tree works under any prefix or scratch root, and a build tree
// (which keeps the same layout) finds its own files.
namespace platform {

// The folder of the running executable; empty when it cannot be known.
std::filesystem::path programFolder();
// The folders of the program's data files (the stroke font), in search order.
std::vector<std::filesystem::path> dataFolders();
// The folder of the modules the program opens at run time.
std::filesystem::path moduleFolder();

}  // namespace platform
