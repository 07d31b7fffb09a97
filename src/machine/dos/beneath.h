#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// Opening host entries of a drive so that nothing outside the drive is ever
// reached, even when an entry is swapped for a link between the lookup and
// the open.
namespace machine::dos {

// Opens relative, a path below the directory rootFd (the drive's root at
// root), following links only while they stay below it: a link out of the
// drive, an absolute link or ".." past the root fails with EXDEV. Gives the
// descriptor (always close-on-exec), or -1 with errno set.
int openBeneath(int rootFd, const std::filesystem::path& root, const std::string& relative, int flags, mode_t mode = 0);

// Renames an entry from one directory to another (both as descriptors).
// Without replace an existing entry of the new name is kept and the call
// gives false. Other failures throw DosError.
bool renameAt(int fromDirectory, const std::string& fromName, int toDirectory, const std::string& toName, bool replace);

}  // namespace machine::dos
