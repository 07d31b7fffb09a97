#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/dos/attributes.h"
#include "machine/dos/beneath.h"
#include "machine/dos/dos.h"
#include "machine/dos/host_errors.h"
#include "machine/dos_error.h"

// Files by handle. A file marked read-only is never opened for writing,
// emptied or deleted, whatever the host user may do. Every entry is opened
// beneath its drive's root, and only a regular file opens as a file: a
// directory, a FIFO or a device is access denied (opened without waiting,
// so that a FIFO with no writer cannot block the program).
namespace machine::dos {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail() { throwHostError(); }

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::FILE* streamOf(UniqueFd fd, const char* mode) {
    std::FILE* file = ::fdopen(fd.get(), mode);
    if (!file) fail();
    fd.release();
    return file;
}

// A regular file opened without waiting waits as usual from now on.
void blockAgain(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

int Dos::addFile(std::FILE* file, std::optional<PendingFile> pending) {
    const int handle = nextHandle_++;
    files_[handle] = OpenFile{file, std::move(pending)};
    return handle;
}

Dos::OpenFile& Dos::openFile(int handle) {
    const auto it = files_.find(handle);
    if (it == files_.end()) throw DosError(dosCode::invalidHandle);
    return it->second;
}

UniqueFd Dos::openRoot(const Resolved& target) const {
    UniqueFd root(::open(target.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root) fail();
    return root;
}

UniqueFd Dos::openRegular(const Resolved& target, int flags) const {
    const UniqueFd root = openRoot(target);
    UniqueFd fd(openBeneath(root.get(), target.root, target.relativePath(), flags | O_NONBLOCK | O_NOCTTY));
    if (!fd) fail();
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) fail();
    if (!S_ISREG(info.st_mode)) throw DosError(dosCode::accessDenied);
    blockAgain(fd.get());
    return fd;
}

int Dos::open(std::string_view path, OpenMode mode) {
    const Resolved target = resolve(path, false);
    if (target.hostComponents.empty()) throw DosError(dosCode::accessDenied);
    const fs::path host = target.hostPath();
    if (mode != OpenMode::Read && isReadOnlyFile(host)) throw DosError(dosCode::accessDenied);
    const int flags = mode == OpenMode::Read ? O_RDONLY : O_RDWR;
    return addFile(streamOf(openRegular(target, flags), mode == OpenMode::Read ? "rb" : "r+b"));
}

int Dos::openHostFile(const fs::path& hostPath) {
    UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) fail();
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) fail();
    if (!S_ISREG(info.st_mode)) throw DosError(dosCode::accessDenied);
    blockAgain(fd.get());
    return addFile(streamOf(std::move(fd), "rb"));
}

int Dos::create(std::string_view path) {
    Resolved target = resolve(path, true);
    if (target.dosComponents.empty()) throw DosError(dosCode::accessDenied);
    if (!target.lastMissing()) {
        if (isReadOnlyFile(target.hostPath())) throw DosError(dosCode::accessDenied);
        // An existing file is emptied only once it is known to be one.
        UniqueFd fd = openRegular(target, O_RDWR);
        if (::ftruncate(fd.get(), 0) != 0) fail();
        return addFile(streamOf(std::move(fd), "w+b"));
    }
    const std::string dosName = target.dosComponents.back();
    if (!isCreatableName(dosName)) throw DosError(dosCode::pathNotFound);
    const UniqueFd root = openRoot(target);
    const UniqueFd directory(openBeneath(root.get(), target.root, target.relativePath(), O_RDONLY | O_DIRECTORY));
    if (!directory) fail();
    // A host entry of that name that DOS does not see (a link out of the
    // drive) is never followed: the new file must be new.
    UniqueFd fd(::openat(directory.get(), dosName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd) {
        if (errno == EEXIST) throw DosError(dosCode::accessDenied);
        fail();
    }
    const fs::path hostDirectory = target.hostPath();
    names_.claim(hostDirectory, dosName, dosName);
    return addFile(streamOf(std::move(fd), "w+b"));
}

std::size_t Dos::read(int handle, std::span<std::uint8_t> buffer) {
    std::FILE* file = openFile(handle).file;
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file);
    if (count < buffer.size() && std::ferror(file)) throw DosError(dosCode::readFault);
    return count;
}

std::size_t Dos::write(int handle, std::span<const std::uint8_t> data) {
    std::FILE* file = openFile(handle).file;
    const std::size_t count = std::fwrite(data.data(), 1, data.size(), file);
    if (count < data.size()) fail();
    return count;
}

void Dos::close(int handle) {
    OpenFile& open = openFile(handle);
    if (open.pending) {
        discard(handle);
        return;
    }
    std::FILE* file = open.file;
    files_.erase(handle);
    // Buffered data reaches the disk here: a full disk shows at the close.
    if (std::fclose(file) != 0) fail();
}

void Dos::commit(int handle) {
    std::FILE* file = openFile(handle).file;
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) fail();
}

void Dos::rename(std::string_view from, std::string_view to) {
    const Resolved source = resolve(from, false);
    Resolved target = resolve(to, true);
    if (source.hostComponents.empty() || target.dosComponents.empty()) throw DosError(dosCode::accessDenied);
    if (source.drive != target.drive) throw DosError(dosCode::notSameDevice);
    const bool made = target.lastMissing();
    if (made) {
        if (!isCreatableName(target.dosComponents.back())) throw DosError(dosCode::pathNotFound);
        target.hostComponents.push_back(target.dosComponents.back());
    }
    const fs::path host = target.hostPath();
    // An existing file may be replaced, unless it is read-only or a directory.
    if (!made && (isDirectory(host) || isReadOnlyFile(host))) throw DosError(dosCode::accessDenied);
    Resolved sourceDirectory = source;
    sourceDirectory.hostComponents.pop_back();
    Resolved targetDirectory = target;
    targetDirectory.hostComponents.pop_back();
    const UniqueFd root = openRoot(source);
    const UniqueFd fromDirectory(
        openBeneath(root.get(), source.root, sourceDirectory.relativePath(), O_PATH | O_DIRECTORY));
    const UniqueFd toDirectory(
        openBeneath(root.get(), target.root, targetDirectory.relativePath(), O_PATH | O_DIRECTORY));
    if (!fromDirectory || !toDirectory) fail();
    const std::string& fromName = source.hostComponents.back();
    const std::string& toName = target.hostComponents.back();
    // A new name must be new on the host too: an entry DOS does not see (a
    // link out of the drive) is not replaced.
    if (!renameAt(fromDirectory.get(), fromName, toDirectory.get(), toName, !made)) {
        throw DosError(dosCode::accessDenied);
    }
    if (made) names_.claim(host.parent_path(), toName, target.dosComponents.back());
}

void Dos::remove(std::string_view path) {
    Resolved target = resolve(path, false);
    const fs::path host = target.hostPath();
    if (target.hostComponents.empty() || isDirectory(host)) throw DosError(dosCode::accessDenied);
    if (isReadOnlyFile(host)) throw DosError(dosCode::accessDenied);
    const std::string name = target.hostComponents.back();
    target.hostComponents.pop_back();
    const UniqueFd root = openRoot(target);
    const UniqueFd directory(openBeneath(root.get(), target.root, target.relativePath(), O_PATH | O_DIRECTORY));
    if (!directory) fail();
    // Unlinking never follows a link: the link itself goes.
    if (::unlinkat(directory.get(), name.c_str(), 0) != 0) fail();
}

}  // namespace machine::dos
