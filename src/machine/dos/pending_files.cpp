#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "machine/dos/attributes.h"
#include "machine/dos/beneath.h"
#include "machine/dos/dos.h"
#include "machine/dos/host_errors.h"
#include "machine/dos/temporary_names.h"
#include "machine/dos_error.h"

// Files written apart and named only when whole. Where the host can, the
// file has no name at all while it is written (O_TMPFILE), so that a kill at
// any moment leaves nothing behind; elsewhere it has a hidden name that
// cannot be guessed, made with O_EXCL. It gets its real name by a link or a
// rename in the same directory, which the host does at once.
namespace machine::dos {

namespace fs = std::filesystem;

namespace {

// An unnamed file is given a name through its /proc entry, which an
// ordinary user may link (AT_EMPTY_PATH would need a privilege).
bool canNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

std::string procPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The new file of a pending write, in directory: unnamed, or under a fresh
// hidden name (given back in temporaryName).
UniqueFd makeFileIn(int directory, mode_t mode, std::string& temporaryName) {
    if (canNameUnnamedFiles()) {
        UniqueFd fd(::openat(directory, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd) return fd;
        // Only a file system without unnamed files falls back to names.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throwHostError();
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = dos::temporaryName();
        UniqueFd fd(::openat(directory, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd) {
            temporaryName = name;
            return fd;
        }
        if (errno != EEXIST) throwHostError();
    }
    throw DosError(dosCode::accessDenied);
}

// The new version takes the old one's owner, group and permissions, as far
// as the process may set them (the owner first: changing it may clear the
// set-ID bits).
void keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    ::fchmod(fd, old.st_mode & 07777);
}

std::int64_t wallClockNs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

int Dos::makePending(UniqueFd directory, fs::path hostDirectory, std::string dosDirectory, mode_t mode) {
    PendingFile pending{std::move(directory), std::move(hostDirectory), std::move(dosDirectory), {}};
    UniqueFd fd = makeFileIn(pending.directory.get(), mode, pending.temporaryName);
    std::FILE* file = ::fdopen(fd.get(), "w+b");
    if (!file) {
        if (!pending.temporaryName.empty()) ::unlinkat(pending.directory.get(), pending.temporaryName.c_str(), 0);
        throwHostError();
    }
    fd.release();
    return addFile(file, std::move(pending));
}

int Dos::createPending(std::string_view directory) {
    const Resolved target = resolveDirectory(directory.empty() ? std::string_view(".") : directory);
    const UniqueFd root = openRoot(target);
    UniqueFd fd(openBeneath(root.get(), target.root, target.relativePath(), O_RDONLY | O_DIRECTORY));
    if (!fd) {
        if (errno == ENOTDIR) throw DosError(dosCode::pathNotFound);
        throwHostError();
    }
    std::string dosDirectory(1, static_cast<char>('A' + target.drive));
    dosDirectory += ":\\";
    for (std::size_t i = 0; i < target.dosComponents.size(); ++i) {
        if (i) dosDirectory += '\\';
        dosDirectory += target.dosComponents[i];
    }
    // The usual permissions under the umask, as any program's new file.
    return makePending(std::move(fd), target.hostPath(), std::move(dosDirectory), 0666);
}

int Dos::createPendingOnHost(const fs::path& hostDirectory) {
    UniqueFd fd(::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) throwHostError();
    // A folder outside the drives may be shared (the temporary folder): the
    // script there is for its owner's eyes only.
    return makePending(std::move(fd), hostDirectory, {}, 0600);
}

Dos::Resolved Dos::resolvePendingName(const PendingFile& pending, std::string_view name) const {
    if (name.empty() || name.find_first_of("\\/:") != std::string_view::npos) throw DosError(dosCode::pathNotFound);
    std::string path = pending.dosDirectory;
    if (path.back() != '\\') path += '\\';
    path += name;
    Resolved target = resolve(path, true);
    if (target.dosComponents.empty() || target.dosComponents.back() == "." || target.dosComponents.back() == "..") {
        throw DosError(dosCode::accessDenied);
    }
    if (target.lastMissing() && !isCreatableName(target.dosComponents.back())) throw DosError(dosCode::pathNotFound);
    return target;
}

namespace {

// Only a regular file (or a link to one inside the drive) that may be
// written is replaced: never a directory, a FIFO or a device.
void requireReplaceable(const fs::path& host) {
    struct stat info {};
    if (::stat(host.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) throw DosError(dosCode::accessDenied);
    if (isReadOnlyFile(host)) throw DosError(dosCode::accessDenied);
}

}  // namespace

bool Dos::place(PendingFile& pending, std::FILE* file, const std::string& hostName, bool replace) {
    const int directory = pending.directory.get();
    const int fd = ::fileno(file);
    if (std::fflush(file) != 0 || ::fsync(fd) != 0) throwHostError();
    struct stat old {};
    const bool exists = ::fstatat(directory, hostName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !replace) return false;
    if (exists) {
        // A link is replaced, never followed; the file it leads to (inside
        // the drive) lends its owner and mode.
        if (S_ISLNK(old.st_mode) && ::fstatat(directory, hostName.c_str(), &old, 0) != 0) old.st_mode = 0;
        if (old.st_mode != 0) keepOwnerAndMode(fd, old);
    }
    if (pending.temporaryName.empty()) {
        if (!replace) {
            if (::linkat(AT_FDCWD, procPathOf(fd).c_str(), directory, hostName.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                ::fsync(directory);
                return true;
            }
            if (errno == EEXIST) return false;
            throwHostError();
        }
        // A name first, then the rename over the old file in one step.
        for (int attempt = 0;; ++attempt) {
            const std::string name = temporaryName();
            if (::linkat(AT_FDCWD, procPathOf(fd).c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                pending.temporaryName = name;
                break;
            }
            if (errno != EEXIST || attempt == 100) throwHostError();
        }
    }
    if (!renameAt(directory, pending.temporaryName, directory, hostName, replace)) return false;
    pending.temporaryName.clear();
    ::fsync(directory);
    return true;
}

template <typename Place>
bool Dos::publish(int handle, Place placeIt) {
    OpenFile& open = openFile(handle);
    if (!open.pending) throw DosError(dosCode::invalidHandle);
    bool placed = false;
    try {
        placed = placeIt(*open.pending, open.file);
    } catch (const DosError&) {
        discard(handle);
        throw;
    }
    if (placed) discard(handle);
    return placed;
}

void Dos::publishReplacing(int handle, std::string_view name) {
    publish(handle, [&](PendingFile& pending, std::FILE* file) {
        if (pending.dosDirectory.empty()) {
            place(pending, file, std::string(name), true);
        } else {
            const Resolved target = resolvePendingName(pending, name);
            if (!target.lastMissing()) requireReplaceable(target.hostPath());
            // A new file's host name is its DOS name.
            const std::string& hostName =
                target.lastMissing() ? target.dosComponents.back() : target.hostComponents.back();
            // A new name must be new on the host too: an entry there that DOS
            // does not see is a link out of the drive, and stays as it is.
            if (!place(pending, file, hostName, !target.lastMissing())) throw DosError(dosCode::accessDenied);
            names_.claim(pending.hostDirectory, hostName, target.dosComponents.back());
        }
        removeStaleTemporaries(pending.directory.get());
        return true;
    });
}

bool Dos::publishNew(int handle, std::string_view name) {
    return publish(handle, [&](PendingFile& pending, std::FILE* file) {
        if (pending.dosDirectory.empty()) return place(pending, file, std::string(name), false);
        const Resolved target = resolvePendingName(pending, name);
        if (!target.lastMissing()) return false;
        const std::string& hostName = target.dosComponents.back();
        if (!place(pending, file, hostName, false)) return false;
        names_.claim(pending.hostDirectory, hostName, hostName);
        return true;
    });
}

void Dos::discard(int handle) {
    const auto it = files_.find(handle);
    if (it == files_.end()) return;
    OpenFile open = std::move(it->second);
    files_.erase(it);
    std::fclose(open.file);
    if (open.pending && !open.pending->temporaryName.empty()) {
        ::unlinkat(open.pending->directory.get(), open.pending->temporaryName.c_str(), 0);
    }
}

void Dos::removeStaleTemporaries(int directoryFd) const {
    const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* stream = ::fdopendir(fd);
    if (!stream) {
        ::close(fd);
        return;
    }
    const uid_t self = ::geteuid();
    while (const dirent* entry = ::readdir(stream)) {
        if (!isTemporaryName(entry->d_name)) continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Only the program's own files, and only those no run still writes.
        const std::int64_t modifiedNs =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec;
        if (!S_ISREG(info.st_mode) || info.st_uid != self || modifiedNs >= staleBeforeNs_) continue;
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(stream);
}

void Dos::startTidying(const fs::path& hostDirectory) {
    // A file system's clock may run a little behind the wall clock: only a
    // file older by a margin is surely not another run's at work.
    constexpr std::int64_t marginNs = 2'000'000'000LL;
    staleBeforeNs_ = wallClockNs() - marginNs;
    const UniqueFd directory(::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) removeStaleTemporaries(directory.get());
}

}  // namespace machine::dos
