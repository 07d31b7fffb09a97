/*
 * Lists fallback folders in order of preference, without testing that they can be written; the
 * list may be empty.
 */
#include "platform/recovery_folders.h"

#include <cstdlib>

namespace platform {

std::vector<std::filesystem::path> recoveryFolders() {
    std::vector<std::filesystem::path> folders;
    // An unset, empty or relative HOME is skipped, so the result never depends on the current
    // directory.
    if (const char* home = std::getenv("HOME"); home && *home == '/') folders.emplace_back(home);
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error && (folders.empty() || folders.front() != temporary)) folders.push_back(temporary);
    return folders;
}

}  // namespace platform
