#include "machine/dos/beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "machine/dos/attributes.h"
#include "machine/dos/host_errors.h"

namespace machine::dos {

int openBeneath(int rootFd, const std::filesystem::path& root, const std::string& relative, int flags, mode_t mode) {
    const std::string path = relative.empty() ? std::string(".") : relative;
    flags |= O_CLOEXEC;
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    // The kernel refuses a mode with flags that create nothing.
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    how.mode = creates ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, rootFd, path.c_str(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
    // A kernel without openat2 (or a sandbox that forbids it): the same rule
    // checked on the path first, which a link swapped in at this moment
    // could still get past.
    if (!staysInside(root / path, root)) {
        errno = EXDEV;
        return -1;
    }
    return ::openat(rootFd, path.c_str(), flags, mode);
}

bool renameAt(int fromDirectory, const std::string& fromName, int toDirectory, const std::string& toName,
              bool replace) {
    if (replace) {
        if (::renameat(fromDirectory, fromName.c_str(), toDirectory, toName.c_str()) != 0) throwHostError();
        return true;
    }
    if (::renameat2(fromDirectory, fromName.c_str(), toDirectory, toName.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL) throwHostError();
    // A file system that cannot rename without replacing: a hard link
    // cannot replace either.
    if (::linkat(fromDirectory, fromName.c_str(), toDirectory, toName.c_str(), 0) != 0) {
        if (errno == EEXIST) return false;
        throwHostError();
    }
    ::unlinkat(fromDirectory, fromName.c_str(), 0);
    return true;
}

}  // namespace machine::dos
