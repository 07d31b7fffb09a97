/*
 * Derives the data and module folders from the executable's location, joined with relative paths
 * fixed at build time.
 */
#include "platform/install_layout.h"

#include <system_error>

namespace platform {

std::filesystem::path programFolder() {
    std::error_code error;
    // The link is read afresh on each call, and the error code keeps a failure from throwing.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path();
}

std::vector<std::filesystem::path> dataFolders() {
    std::vector<std::filesystem::path> folders;
    if (const std::filesystem::path here = programFolder(); !here.empty()) {
        folders.push_back((here / SCRIPTROLLER_DATA_FROM_BINARY).lexically_normal());
    }
    // The folder the install was made for, for a program copied elsewhere.
    const std::filesystem::path configured = SCRIPTROLLER_DATA_DIR;
    // Normalising above folds any ".." by text alone, so an equal configured path is not searched
    // twice.
    if (folders.empty() || folders.front() != configured) folders.push_back(configured);
    return folders;
}

std::filesystem::path moduleFolder() {
    const std::filesystem::path here = programFolder();
    if (here.empty()) return {};
    return (here / SCRIPTROLLER_MODULES_FROM_BINARY).lexically_normal();
}

}  // namespace platform
