#pragma once

#include <sys/stat.h>

#include <string>

namespace platform {

// What a path that is no regular file is, for a message: "a folder", "a
// named pipe (FIFO)", "a device", "a socket".
inline std::string fileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

}  // namespace platform
