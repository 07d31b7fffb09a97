#include "platform/open_file_limit.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>

namespace platform {

long raiseOpenFileLimit(long wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    const rlim_t target = limit.rlim_max == RLIM_INFINITY ? static_cast<rlim_t>(wanted)
                                                          : std::min(limit.rlim_max, static_cast<rlim_t>(wanted));
    if (limit.rlim_cur == RLIM_INFINITY || target <= limit.rlim_cur) {
        return limit.rlim_cur == RLIM_INFINITY ? wanted : static_cast<long>(limit.rlim_cur);
    }
    // Only as far as asked: programs this one starts inherit the limit, and
    // some of them still cannot use descriptors above 1023.
    limit.rlim_cur = target;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<long>(limit.rlim_cur);
}

int openDescriptorCount() {
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(folder);
    return count - 1;  // the folder's own
}

}  // namespace platform
